/*
 * Builds a preset XML document from a layout and writes it to disk. ValueText chooses the text for
 * a value from the kind of control behind it. Write uses QSaveFile, so the target is replaced only
 * when commit succeeds after every byte is written.
 */
#include "PresetWriter.h"

#include "Overloaded.h"
#include "PresetValueText.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace kvt {

namespace {

QByteArray document(const PresetLayout &layout)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement(QStringLiteral("Preset"));
    // Each section becomes one element. It holds one text element per field, named after the
    // field.
    for (const PresetSection &section : layout) {
        xml.writeStartElement(section.name);
        for (const PresetField &field : section.fields)
            xml.writeTextElement(field.name, PresetWriter::ValueText(field.control));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    // Without a declaration the writer still starts a new line first.
    while (data.startsWith('\n'))
        data.remove(0, 1);
    return data;
}

} // namespace

QString PresetWriter::ValueText(const PresetControl &control)
{
    return std::visit(Overloaded{
                          [](const CheckBoxState *box) { return PresetValueText::Flag(box->checked); },
                          [](const ComboBoxState *list) {
                              // A list with no selection is written as -1.
                              return PresetValueText::Integer(list->hasSelection() ? list->itemIndex : -1);
                          },
                          [](const SpinBoxState *input) { return PresetValueText::Integer(input->value); },
                          [](const FSpinEditState *input) { return PresetValueText::Number(float(input->value())); },
                          [](const QString *cell) { return *cell; },
                      },
                      control);
}

QByteArray PresetWriter::Document(const PresetLayout &layout) { return document(layout); }

bool PresetWriter::Write(const QString &path, const PresetLayout &layout, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = tr("Cannot write the preset %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray data = document(layout);
    // A short write or a failed commit returns false. Without a commit, QSaveFile discards its
    // temporary file and leaves any existing preset untouched.
    if (file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = tr("Cannot write the preset %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace kvt
