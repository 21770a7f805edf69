#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// A small element tree of a receipt page, so tests ask what the page holds (which rows, which
// classes, which texts) instead of matching its markup. The receipt is written as well-formed
// markup; a page that does not parse fails the test that reads it.
struct HtmlNode {
    QString tag;  // "" for text, "#comment" for a comment
    QMap<QString, QString> attributes;
    QString text;  // of a text or comment node
    QList<std::shared_ptr<HtmlNode>> children;

    bool isElement() const { return !tag.isEmpty() && tag != QStringLiteral("#comment"); }
    bool hasClass(const QString& name) const;
    QStringList classes() const;
    // All text below this node as a reader sees it: element boundaries count as blanks,
    // blanks run together, trimmed.
    QString textContent() const;
    // Element descendants, in document order, that match.
    QList<const HtmlNode*> findAll(const std::function<bool(const HtmlNode&)>& match) const;
    QList<const HtmlNode*> byTag(const QString& name) const;
    QList<const HtmlNode*> byClass(const QString& name) const;
    // The direct element children.
    QList<const HtmlNode*> elements() const;
    // The texts of the comments anywhere below, in order.
    QStringList comments() const;
};

// Parses the page; on a parse error answers nothing and sets error.
std::shared_ptr<HtmlNode> parseHtml(const QString& html, QString* error);
