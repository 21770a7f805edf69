// The backup's JSON reader: what it tells of a text, and where it says the text is no JSON,
// whatever the sizes of the blocks the text comes in (a token, an escape or a character cut by
// the end of a block is read as if it were whole).
#include "services/backup_json_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Writes each event as a short word: { } [ ] null true false i:N w:DIGITS r:REAL "TEXT" k:KEY,
// and a fault as !byte N: what (or !beyond TOKEN).
class JsonEventLog {
  public:
    std::string log;
    // A negative value never stops the reading; with 3, the first two events answer true and the
    // third, still logged, answers false.
    int stopAfter = -1;  // the event after which the handler answers false

    bool null() { return event("null"); }
    bool boolean(bool value) { return event(value ? "true" : "false"); }
    bool integer(qint64 value) { return event("i:" + std::to_string(value)); }
    bool wideInteger(std::string_view digits) { return event("w:" + std::string(digits)); }
    // %.17g writes enough digits to tell any double apart, so 4500.0 logs as r:4500 and 0.1 as
    // r:0.10000000000000001.
    bool real(double value) {
        char text[64];
        std::snprintf(text, sizeof text, "r:%.17g", value);
        return event(text);
    }
    bool text(std::string_view utf8) { return event("\"" + std::string(utf8) + "\""); }
    bool key(std::string_view utf8) { return event("k:" + std::string(utf8)); }
    bool startObject() { return event("{"); }
    bool endObject() { return event("}"); }
    bool startArray() { return event("["); }
    bool endArray() { return event("]"); }
    // A fault is logged through event like any other word, so it also counts towards stopAfter;
    // its answer is dropped.
    void fault(const BackupJsonFault& fault) {
        // A number too large for a double is logged by its token as written, for example 1e999.
        // Every other fault is logged by its byte place, counted from 1: ']' in "[1,]" is byte 4,
        // and a text that ends early points one past its last byte, so "" gives byte 1.
        if (fault.kind == BackupJsonFault::Kind::NumberBeyondReals)
            event("!beyond " + fault.token);
        else
            event("!byte " + std::to_string(fault.byte) + ": " + fault.what);
    }

  private:
    // Counted only while stopAfter is not negative, because the || in event skips the increment
    // otherwise.
    int _events = 0;
    bool event(const std::string& word) {
        if (!log.empty())
            log += ' ';
        log += word;
        // With stopAfter 3: ++_events gives 1 and 2, both below 3, then 3, which is not below 3,
        // so the third event answers false.
        return stopAfter < 0 || ++_events < stopAfter;
    }
};

// The log of the text read in blocks of blockSize bytes (0: one block).
std::string readJsonInBlocks(std::string_view text, std::size_t blockSize, int stopAfter = -1) {
    // Each call of the lambda hands the reader the next block as a begin and end pointer pair;
    // once rest is empty, every call answers an empty range.
    JsonEventLog events;
    events.stopAfter = stopAfter;
    std::string_view rest = text;
    BackupJsonReader<JsonEventLog>(
        [&rest, blockSize] {
            // With blockSize 2, "[1,2]" comes as "[1", ",2", "]" and then as empty blocks; with 0,
            // the whole text comes in one block.
            const std::string_view block = rest.substr(0, blockSize == 0 ? rest.size() : blockSize);
            rest.remove_prefix(block.size());
            return std::pair{block.data(), block.data() + block.size()};
        },
        events)
        .read();
    return events.log;
}

// A size of 1 cuts every token, escape and multi-byte character; 2, 3, 5 and 7 put the cuts at
// other offsets, and 0 makes no cut at all.
constexpr std::size_t kBlockSizes[] = {0, 1, 2, 3, 5, 7};

// Every block size must give the very same log, faults and their byte places included.
void expectEveryBlockSize(std::string_view text, std::string_view expected) {
    for (const std::size_t size : kBlockSizes)
        EXPECT_EQ(readJsonInBlocks(text, size), expected) << "blocks of " << size << ": " << text;
}

// Integers within 64 bits come as i:, those past them as w: with their digits as written, and
// reals as r:. 1e-400 falls to r:0 or r:-0 with no fault, while the integer -0 gives i:0.
TEST(BackupJsonReaderTest, ValuesAndTextsComeAsWrittenWhateverTheBlocks) {
    const struct {
        const char* text;
        const char* events;
    } cases[] = {
        {R"({"version":1,"sales":[{"id":7,"note":null,"paid":4500.0}],"x":[]})",
         "{ k:version i:1 k:sales [ { k:id i:7 k:note null k:paid r:4500 } ] k:x [ ] }"},
        {" \n\t{ \"a\" : [ true , false ] , \"b\" : { } }\r\n", "{ k:a [ true false ] k:b { } }"},
        // Burmese, an emoji and a two-byte letter stand as they are; escapes are resolved.
        {"[\"ဆပ်မည့်ငွေ 😀 é\"]", "[ \"ဆပ်မည့်ငွေ 😀 é\" ]"},
        {R"(["q\" b\\ s\/ \b\f\n\r\t \u00e9 \u1006 \ud83d\ude00 \u0041"])",
         "[ \"q\" b\\ s/ \b\f\n\r\t é ဆ 😀 A\" ]"},
        {"\xEF\xBB\xBF{}", "{ }"},  // a byte order mark before the value
        {"[0,-0,123,-9223372036854775808,9223372036854775807]",
         "[ i:0 i:0 i:123 i:-9223372036854775808 i:9223372036854775807 ]"},
        {"[9223372036854775808,-9223372036854775809,123456789012345678901234567890]",
         "[ w:9223372036854775808 w:-9223372036854775809 w:123456789012345678901234567890 ]"},
        {"[1.5,-2.5e3,1E2,0.1,1e-400,-1e-400,2e+2]",
         "[ r:1.5 r:-2500 r:100 r:0.10000000000000001 r:0 r:-0 r:200 ]"},
        {"\"alone\"", "\"alone\""},
        {"12345", "i:12345"},  // a number that ends with the text
        {"-0.25e1 ", "r:-2.5"},
    };
    for (const auto& c : cases)
        expectEveryBlockSize(c.text, c.events);
}

// After a fault the log holds no further event, so each expected log ends at its fault.
TEST(BackupJsonReaderTest, WhatIsNoJsonIsToldWithItsPlaceAndEndsTheReading) {
    const struct {
        const char* text;
        const char* events;
    } cases[] = {
        {"", "!byte 1: the text ends where a value should follow"},
        {"{", "{ !byte 2: the text ends where a key in quotation marks should follow"},
        {"[1,]", "[ i:1 !byte 4: expected a value, not ']'"},
        {R"({"a" 1})", "{ k:a !byte 6: expected ':' after the key, not '1'"},
        {R"({"a":1 "b":2})", "{ k:a i:1 !byte 8: expected ',' or '}' in an object, not '\"'"},
        {"{} x", "{ } !byte 4: expected the end of the text after its value, not 'x'"},
        {"{}}", "{ } !byte 3: expected the end of the text after its value, not '}'"},
        {"[01]", "[ !byte 4: a number is not written as JSON writes numbers"},
        {"[1.]", "[ !byte 4: a number is not written as JSON writes numbers"},
        {"[.5]", "[ !byte 2: expected a value, not '.'"},
        {"[-]", "[ !byte 3: a number is not written as JSON writes numbers"},
        {"[1e]", "[ !byte 4: a number is not written as JSON writes numbers"},
        {"[+1]", "[ !byte 2: expected a value, not '+'"},
        {"[1-2]", "[ !byte 5: a number is not written as JSON writes numbers"},
        {"[tru]", "[ !byte 5: an unknown word; true, false and null are the ones JSON has"},
        {"[nul", "[ !byte 5: an unknown word; true, false and null are the ones JSON has"},
        {"[1e999]", "[ !beyond 1e999"},
        {"[-1e400]", "[ !beyond -1e400"},
        {"[\"a\nb\"]", "[ !byte 4: a control character (below U+0020) stands unescaped in a text"},
        {R"(["\x"])", "[ !byte 5: an unknown escape in a text"},
        {R"(["\ud800"])",
         "[ !byte 10: a \\u escape holds the first half of a surrogate pair alone"},
        {R"(["\ud800\u0041"])",
         "[ !byte 15: a \\u escape holds the first half of a surrogate pair alone"},
        {R"(["\udc00"])",
         "[ !byte 9: a \\u escape holds the second half of a surrogate pair alone"},
        {R"(["\u12g4"])", "[ !byte 8: a \\u escape needs four hexadecimal digits"},
        {"[\"\xC0\x80\"]", "[ !byte 3: a text is no well-formed UTF-8"},          // overlong
        {"[\"\xE0\x80\x80\"]", "[ !byte 3: a text is no well-formed UTF-8"},      // overlong
        {"[\"\xED\xA0\x80\"]", "[ !byte 3: a text is no well-formed UTF-8"},      // a surrogate
        {"[\"\xF4\x90\x80\x80\"]", "[ !byte 3: a text is no well-formed UTF-8"},  // past U+10FFFF
        {"[\"\x80\"]", "[ !byte 3: a text is no well-formed UTF-8"},
        {"[\"\xFF\"]", "[ !byte 3: a text is no well-formed UTF-8"},
        {"[\"\xE1\x80\"]", "[ !byte 3: a text is no well-formed UTF-8"},  // cut short
        {"[\"abc", "[ !byte 6: the text ends inside a quoted text"},
        {"\xEF\xBB{}", "!byte 1: the text starts with a broken byte order mark"},
    };
    for (const auto& c : cases)
        expectEveryBlockSize(c.text, c.events);
}

// The whole text comes in one block; 200000 of each bracket and no '!' in the log show that every
// level was read, with no fault.
TEST(BackupJsonReaderTest, ADeepNestIsReadWithoutTheMachinesStack) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    JsonEventLog events;
    std::string_view rest = deep;
    BackupJsonReader<JsonEventLog>(
        [&rest] {
            // The first call hands over all of the text, and rest is then left empty for every
            // later call.
            const std::string_view block = rest;
            rest = {};
            return std::pair{block.data(), block.data() + block.size()};
        },
        events)
        .read();
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), '['), 200000);
    EXPECT_EQ(std::count(events.log.begin(), events.log.end(), ']'), 200000);
    EXPECT_EQ(events.log.find('!'), std::string::npos);
}

// With stopAfter 3, the third event, the '{', ends the reading, so the trailing word is never
// reached and no fault is logged; with stopAfter 1 the reading ends at the opening '{' before "
// x".
TEST(BackupJsonReaderTest, AHandlerThatAnswersFalseEndsTheReadingWithNoFault) {
    for (const std::size_t size : kBlockSizes) {
        EXPECT_EQ(readJsonInBlocks(R"([1,{"a":2},3] trailing)", size, 3), "[ i:1 {") << size;
        EXPECT_EQ(readJsonInBlocks(R"({"a":"b"} x)", size, 1), "{") << size;
    }
}

}  // namespace
