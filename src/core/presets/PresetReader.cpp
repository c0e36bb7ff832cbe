/*
 * Applies a parsed preset document to bound controls by walking a layout section by section and
 * field by field. Each value's text is converted according to which control alternative the field
 * holds. Apply looks up sections and elements by name in the layout's order. The first missing
 * section, missing required element or unconvertible text returns a failed Result naming where
 * reading stopped, and controls set before it keep their new values.
 */
#include "PresetReader.h"

#include "Overloaded.h"
#include "PresetValueText.h"

namespace kvt {

namespace {
// Enough of a bad value to recognise it.
constexpr int kShownTextLength = 40;
} // namespace

bool PresetReader::SetValue(const PresetControl &control, const QString &text)
{
    // Dispatches on the variant's active pointer type. Each converting branch sets its control
    // only when conversion succeeded, so bad text leaves the control unchanged. Grid cells take
    // the raw text and never fail.
    return std::visit(Overloaded{
                          [&text](CheckBoxState *box) {
                              const auto flag = PresetValueText::ToFlag(text);
                              if (flag)
                                  box->checked = *flag;
                              return flag.has_value();
                          },
                          [&text](ComboBoxState *list) {
                              const auto index = PresetValueText::ToInteger(text);
                              if (index)
                                  list->select(*index);
                              return index.has_value();
                          },
                          [&text](SpinBoxState *input) {
                              const auto value = PresetValueText::ToInteger(text);
                              if (value)
                                  input->setValue(*value);
                              return value.has_value();
                          },
                          [&text](FSpinEditState *input) {
                              const auto value = PresetValueText::ToNumber(text);
                              if (value)
                                  input->setValue(*value);
                              return value.has_value();
                          },
                          [&text](QString *cell) {
                              *cell = text;
                              return true;
                          },
                      },
                      control);
}

PresetReader::Result PresetReader::Apply(const PresetElement &document, const PresetLayout &layout)
{
    for (const PresetSection &section : layout) {
        const PresetElement *sectionElement = document.child(section.name);
        // A missing section stops reading at once, and the empty element in the Result marks the
        // section itself as absent.
        if (!sectionElement)
            return {false, tr("The preset has no section %1.").arg(section.name), section.name, {}};
        for (const PresetField &field : section.fields) {
            const PresetElement *value = sectionElement->child(field.name);
            if (!value) {
                // A missing required element ends the reading. A missing optional element gets its
                // absentText when it has one, and otherwise keeps its control as it was.
                if (field.required)
                    return {false, tr("The preset has no element %1 in section %2.").arg(field.name, section.name),
                            section.name, field.name};
                if (field.absentText)
                    SetValue(field.control, *field.absentText);
                continue;
            }
            // Conversion sees the full text, but the message shows it trimmed and cut to 40
            // characters, so a 100-character value appears as its first 40.
            if (!SetValue(field.control, value->text))
                return {false,
                        tr("The element %1 in section %2 holds \"%3\", which cannot be read.")
                            .arg(field.name, section.name, value->text.trimmed().left(kShownTextLength)),
                        section.name, field.name};
        }
    }
    // A default Result means success: ok is true and all strings are empty.
    return {};
}

} // namespace kvt
