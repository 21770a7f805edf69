/*
 * Turns receipt markup into a small tree that tests can query. parseHtml reads the markup with
 * QXmlStreamReader, so only well-formed XHTML parses, and hangs element, text and comment nodes
 * under the innermost open element. Text nodes have an empty tag, comments the tag "#comment", and
 * the root is "#document". findAll, byTag and byClass descend only through elements and never
 * return the node they start from.
 */
#include "html_dom.h"

#include <QXmlStreamReader>

bool HtmlNode::hasClass(const QString& name) const {
    return classes().contains(name);
}

QStringList HtmlNode::classes() const {
    return attributes.value(QStringLiteral("class")).split(u' ', Qt::SkipEmptyParts);
}

// A bare text node returns its own text with runs of whitespace collapsed.
QString HtmlNode::textContent() const {
    if (tag.isEmpty())
        return text.simplified();
    if (!isElement())
        return {};
    QString all;
    // Element boundaries count as blanks: a label span and its value read "Total 5500 Ks".
    std::function<void(const HtmlNode&)> collect = [&](const HtmlNode& node) {
        if (node.tag.isEmpty())
            all += node.text;
        if (!node.isElement())
            return;
        // The blanks added around each element are merged later by simplified, so nested tags
        // never leave double spaces or a blank at either end.
        all += u' ';
        for (const auto& child : node.children)
            collect(*child);
        all += u' ';
    };
    collect(*this);
    return all.simplified();
}

QList<const HtmlNode*> HtmlNode::findAll(const std::function<bool(const HtmlNode&)>& match) const {
    QList<const HtmlNode*> found;
    // Pre-order: a match is recorded before its own descendants are searched, so results keep
    // document order.
    std::function<void(const HtmlNode&)> walk = [&](const HtmlNode& node) {
        for (const auto& child : node.children) {
            if (!child->isElement())
                continue;
            if (match(*child))
                found.append(child.get());
            walk(*child);
        }
    };
    walk(*this);
    return found;
}

QList<const HtmlNode*> HtmlNode::byTag(const QString& name) const {
    // Tag names are compared exactly, so case matters.
    return findAll([&](const HtmlNode& node) { return node.tag == name; });
}

QList<const HtmlNode*> HtmlNode::byClass(const QString& name) const {
    return findAll([&](const HtmlNode& node) { return node.hasClass(name); });
}

// Only direct children, unlike byTag and byClass.
QList<const HtmlNode*> HtmlNode::elements() const {
    QList<const HtmlNode*> found;
    for (const auto& child : children) {
        if (child->isElement())
            found.append(child.get());
    }
    return found;
}

QStringList HtmlNode::comments() const {
    QStringList found;
    // Unlike findAll, this also walks through nodes that are not elements, and each comment's text
    // is trimmed.
    std::function<void(const HtmlNode&)> walk = [&](const HtmlNode& node) {
        for (const auto& child : node.children) {
            if (child->tag == QStringLiteral("#comment"))
                found.append(child->text.trimmed());
            walk(*child);
        }
    };
    walk(*this);
    return found;
}

std::shared_ptr<HtmlNode> parseHtml(const QString& html, QString* error) {
    QXmlStreamReader reader(html);
    auto root = std::make_shared<HtmlNode>();
    root->tag = QStringLiteral("#document");
    // open is a stack of elements not yet closed; its last entry receives every new node, and on
    // well-formed input each end tag pops only what a start tag pushed, so the root stays.
    QList<HtmlNode*> open{root.get()};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                auto node = std::make_shared<HtmlNode>();
                node->tag = reader.name().toString();
                for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                    node->attributes.insert(attribute.name().toString(),
                                            attribute.value().toString());
                }
                open.last()->children.append(node);
                open.append(node.get());
                break;
            }
            case QXmlStreamReader::EndElement:
                open.removeLast();
                break;
            // Whitespace between tags also arrives as Characters and becomes a text node.
            case QXmlStreamReader::Characters: {
                auto node = std::make_shared<HtmlNode>();
                node->text = reader.text().toString();
                open.last()->children.append(node);
                break;
            }
            case QXmlStreamReader::Comment: {
                auto node = std::make_shared<HtmlNode>();
                node->tag = QStringLiteral("#comment");
                node->text = reader.text().toString();
                open.last()->children.append(node);
                break;
            }
            // The document start, the DOCTYPE and any processing instruction add no node.
            default:
                break;
        }
    }
    // On a parse error the partly built tree is dropped; error is set only when the caller passed
    // a pointer.
    if (reader.hasError()) {
        if (error)
            *error = reader.errorString();
        return nullptr;
    }
    return root;
}
