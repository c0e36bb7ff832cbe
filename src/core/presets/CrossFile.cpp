/*
 * Saves and loads a CrossView as XML: a root element, one child per cross section named by
 * CrossLayout::SectionName, and inside that one text element per cell named by its element. Write
 * checks every cell before writing anything, and Save hands the bytes to a QSaveFile. Read parses
 * the whole document into name-keyed hashes first, then copies cells into the view in the order of
 * kCrossSections and CrossLayout::Cells.
 */
#include "CrossFile.h"

#include "settings/CrossLayout.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kvt {

namespace {

const char *const kDocumentElement = "Cross";

// Characters XML 1.0 cannot hold, even escaped.
bool xmlCanCarry(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        // A high surrogate counts only when a low surrogate follows, and the pair is stepped over
        // together; a low surrogate met alone fails.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// A section's cells by element name; the first of a name counts.
using SectionCells = QHash<QString, QString>;

// The document element's sections by name; the first of a name counts.
struct ParsedDocument {
    QHash<QString, SectionCells> sections;
};

void readSection(QXmlStreamReader &xml, SectionCells &cells)
{
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        // IncludeChildElements returns the text of nested children joined, so a cell holding
        // markup is read rather than stopping the parse.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (!cells.contains(name))
            cells.insert(name, text);
    }
}

std::optional<ParsedDocument> parse(const QByteArray &document, QString &error)
{
    QXmlStreamReader xml(document);
    ParsedDocument parsed;
    bool seenRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // The first top-level element is the document element, whatever its name.
        seenRoot = true;
        // Reads the root's children as sections until its end tag; a section whose name was
        // already seen is skipped whole, which keeps the first copy.
        while (xml.readNextStartElement()) {
            const QString name = xml.name().toString();
            if (parsed.sections.contains(name)) {
                xml.skipCurrentElement();
                continue;
            }
            SectionCells cells;
            readSection(xml, cells);
            parsed.sections.insert(name, cells);
        }
    }
    // Malformed XML, including a document cut off early, lands here with the reader's position in
    // the message.
    if (xml.hasError()) {
        error = CrossFile::tr("The file is not a readable cross file: %1 (line %2, column %3).")
                    .arg(xml.errorString())
                    .arg(xml.lineNumber())
                    .arg(xml.columnNumber());
        return std::nullopt;
    }
    // A document that reaches its end without error and without any element is refused here.
    if (!seenRoot) {
        error = CrossFile::tr("The file is not a readable cross file: it holds no XML element.");
        return std::nullopt;
    }
    return parsed;
}

} // namespace

std::optional<QByteArray> CrossFile::Write(const CrossView &view, QString *error)
{
    // All cells are checked before the writer starts, so a bad cell returns nullopt without a
    // half-written document; error may be null.
    for (CrossSection section : kCrossSections) {
        for (const CrossCellRef &cell : CrossLayout::Cells(section)) {
            if (!xmlCanCarry(CrossLayout::Cell(view, section, cell))) {
                if (error)
                    *error = tr("The cell %1 of %2 holds a character that cannot be saved.")
                                 .arg(cell.element, CrossLayout::SectionName(section));
                return std::nullopt;
            }
        }
    }
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QString::fromLatin1(kDocumentElement));
    for (CrossSection section : kCrossSections) {
        xml.writeStartElement(CrossLayout::SectionName(section));
        for (const CrossCellRef &cell : CrossLayout::Cells(section))
            xml.writeTextElement(cell.element, CrossLayout::Cell(view, section, cell));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return document;
}

CrossFile::Result CrossFile::Save(const CrossView &view, const QString &path)
{
    QString error;
    const std::optional<QByteArray> document = Write(view, &error);
    if (!document)
        return Result::Failed(error);
    QSaveFile file(path);
    // A short write counts as a failure too; QSaveFile replaces the target only on commit, so a
    // failed save leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(*document) != document->size() || !file.commit())
        return Result::Failed(tr("Error opening file!") + QLatin1Char(' ') + file.errorString());
    return {};
}

CrossFile::Result CrossFile::Read(const QByteArray &document, CrossView &view)
{
    QString error;
    const std::optional<ParsedDocument> parsed = parse(document, error);
    if (!parsed)
        return Result::Failed(error);
    // Sections and elements are looked up by name, so their order in the file does not matter and
    // unknown ones are ignored.
    for (CrossSection section : kCrossSections) {
        const QString sectionName = CrossLayout::SectionName(section);
        const auto found = parsed->sections.constFind(sectionName);
        if (found == parsed->sections.cend())
            return Result::Failed(tr("The cross file has no section %1.").arg(sectionName));
        for (const CrossCellRef &cell : CrossLayout::Cells(section)) {
            const auto text = found->constFind(cell.element);
            if (text == found->cend())
                return Result::Failed(tr("The section %1 of the cross file has no element %2.")
                                          .arg(sectionName, cell.element));
            // Cells are assigned as they are found, so a missing element in a later section fails
            // after earlier cells of the view were already overwritten.
            CrossLayout::Cell(view, section, cell) = *text;
        }
    }
    return {};
}

CrossFile::Result CrossFile::Load(const QString &path, CrossView &view)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Failed(tr("Error opening file!") + QLatin1Char(' ') + file.errorString());
    // The whole file is read into memory before parsing.
    return Read(file.readAll(), view);
}

} // namespace kvt
