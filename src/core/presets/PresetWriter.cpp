#include "PresetWriter.h"

#include "Overloaded.h"
#include "PresetValueText.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace kvt {

namespace {

void writeDocument(QIODevice &device, const PresetLayout &layout)
{
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement(QStringLiteral("Preset"));
    for (const PresetSection &section : layout) {
        xml.writeStartElement(section.name);
        for (const PresetField &field : section.fields)
            xml.writeTextElement(field.name, PresetWriter::ValueText(field.control));
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

} // namespace

QString PresetWriter::ValueText(const PresetControl &control)
{
    return std::visit(Overloaded{
                          [](const CheckBoxState *box) { return PresetValueText::Flag(box->checked); },
                          [](const ComboBoxState *list) {
                              return PresetValueText::Integer(list->hasSelection() ? list->itemIndex : -1);
                          },
                          [](const SpinBoxState *input) { return PresetValueText::Integer(input->value); },
                          [](const FSpinEditState *input) { return PresetValueText::Number(float(input->value())); },
                          [](const QString *cell) { return *cell; },
                      },
                      control);
}

QByteArray PresetWriter::Document(const PresetLayout &layout)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    writeDocument(buffer, layout);
    return data;
}

bool PresetWriter::Write(const QString &path, const PresetLayout &layout, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = tr("Cannot write the preset %1: %2").arg(path, file.errorString());
        return false;
    }
    writeDocument(file, layout);
    if (!file.commit()) {
        if (error)
            *error = tr("Cannot write the preset %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace kvt
