/*
 * Turns preset bytes into a PresetElement tree with QXmlStreamReader. Parse scans to the first
 * start element and hands it to readElement, which recurses into each child and gathers the text
 * between them. Load opens the file, and when parsing fails it puts the file name in front of
 * Parse's reason.
 */
#include "PresetDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace kvt {

namespace {

// A preset is three levels deep; far deeper nesting is no preset and
// must not exhaust the stack.
constexpr int kMaxDepth = 32;

// Reads the element whose start tag was just read, with everything inside.
PresetElement readElement(QXmlStreamReader &xml, int depth)
{
    PresetElement element;
    element.name = xml.name().toString();
    // Depth counts from 0 at the document element. Past 32 levels the reader is put in error,
    // which ends every enclosing loop and makes Parse fail.
    if (depth > kMaxDepth) {
        xml.raiseError(PresetDocument::tr("Elements are nested too deeply."));
        return element;
    }
    // readNext yields Invalid after an error or at a premature end, so a truncated file ends the
    // loop and leaves the error for Parse to report. All character data directly inside the
    // element is appended, including text on both sides of its children.
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement())
            break;
        if (xml.isStartElement())
            element.children.push_back(readElement(xml, depth + 1));
        else if (xml.isCharacters())
            element.text += xml.text();
    }
    return element;
}

} // namespace

std::optional<PresetElement> PresetDocument::Parse(const QByteArray &data, QString *error)
{
    QXmlStreamReader xml(data);
    std::optional<PresetElement> root;
    // Reading goes on past the document element, so errors later in the data, such as extra
    // content after it, still fail the whole parse.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && !root)
            root = readElement(xml, 0);
    }
    if (xml.hasError()) {
        if (error) {
            *error = tr("The preset is not a readable XML document: %1 (line %2, column %3).")
                         .arg(xml.errorString())
                         .arg(xml.lineNumber())
                         .arg(xml.columnNumber());
        }
        return std::nullopt;
    }
    // Reached when no start element was met, for example data holding only a declaration or
    // comments.
    if (!root && error)
        *error = tr("The preset holds no elements.");
    return root;
}

std::optional<PresetElement> PresetDocument::Load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("Error opening file!") + QLatin1Char('\n') + path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    QString reason;
    auto root = Parse(file.readAll(), &reason);
    if (!root && error)
        *error = QFileInfo(path).fileName() + QStringLiteral(": ") + reason;
    return root;
}

} // namespace kvt
