/*
 * Writes and reads the preset window's part of a preset XML file. The Preset root holds
 * coefficient grid sections CoefO2, CoefCO and, in H2S mode, CoefH2S, followed by Gas and Misc
 * sections. ToXml and Write build the document from a PresetFormView. Read and FromXml parse it
 * with PresetDocument and pour values back through Applier, which finds elements by name and
 * converts them with PresetValueText. Reading stops at the first missing or unreadable element and
 * keeps earlier assignments, so the view can end up partly updated.
 */
#include "PresetSubsetFile.h"

#include "PresetDocument.h"
#include "PresetFormLogic.h"
#include "PresetValueText.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <functional>
#include <limits>

namespace kvt::PresetSubsetFile {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("PresetFile", text);
}

QString Number(double value, QChar decimalPoint)
{
    // The value is narrowed to float before formatting, so the written text carries float
    // precision only.
    return PresetValueText::Number(float(value), QString(decimalPoint));
}

QString Flag(bool on)
{
    return PresetValueText::Flag(on);
}

// Writes one element per row name. Missing values become empty elements, so every grid row is
// present, and values beyond the row names are dropped.
void WriteSection(QXmlStreamWriter &xml, const char *section, const QStringList &names, const QStringList &values)
{
    xml.writeStartElement(QLatin1String(section));
    for (int i = 0; i < names.size(); ++i)
        xml.writeTextElement(names.at(i), i < values.size() ? values.at(i) : QString());
    xml.writeEndElement();
}

// Looks up values by section and element name and puts the failure message into the caller's error
// string. Each accessor returns false on failure and leaves its target untouched.
class Applier {
public:
    Applier(const PresetElement &document, QString *error) : m_document(document), m_error(error) {}

    // The returned pointer refers into the parsed document, which must outlive its use. The
    // section is looked up again on every call.
    const QString *find(const char *section, const QString &name)
    {
        const PresetElement *s = m_document.child(QLatin1String(section));
        if (!s) {
            fail(Tr("The preset has no section %1.").arg(QLatin1String(section)));
            return nullptr;
        }
        const PresetElement *e = s->child(name);
        if (!e) {
            fail(Tr("The preset has no element %1 in section %2.").arg(name, QLatin1String(section)));
            return nullptr;
        }
        return &e->text;
    }

    bool text(const char *section, const QString &name, QString &target)
    {
        const QString *t = find(section, name);
        if (!t)
            return false;
        target = *t;
        return true;
    }

    bool flag(const char *section, const char *name, bool &target)
    {
        const QString *t = find(section, QLatin1String(name));
        if (!t)
            return false;
        const std::optional<bool> v = PresetValueText::ToFlag(*t);
        if (!v)
            return bad(section, name, *t);
        target = *v;
        return true;
    }

    bool integer(const char *section, const char *name, int &target, int min, int max)
    {
        const QString *t = find(section, QLatin1String(name));
        if (!t)
            return false;
        const std::optional<int> v = PresetValueText::ToInteger(*t);
        // A value out of range counts as unreadable too: COrange "2" fails against the range 0 to
        // 1.
        if (!v || *v < min || *v > max)
            return bad(section, name, *t);
        target = *v;
        return true;
    }

    bool number(const char *section, const char *name, double &target)
    {
        const QString *t = find(section, QLatin1String(name));
        if (!t)
            return false;
        const std::optional<double> v = PresetValueText::ToNumber(*t);
        if (!v)
            return bad(section, name, *t);
        target = *v;
        return true;
    }

private:
    bool bad(const char *section, const char *name, const QString &text)
    {
        return fail(Tr("The element %1 in section %2 holds \"%3\", which cannot be read.")
                        .arg(QLatin1String(name), QLatin1String(section), text));
    }
    // With a null error pointer, the message is dropped but false is still returned.
    bool fail(const QString &message)
    {
        if (m_error)
            *m_error = message;
        return false;
    }

    const PresetElement &m_document;
    QString *m_error;
};

// The grid is grown to the row count so cells[i] exists. On a missing row, the cells already read
// keep their new text.
bool ReadGrid(Applier &apply, const char *section, const QStringList &names, QStringList &cells)
{
    while (cells.size() < names.size())
        cells.append(QString());
    for (int i = 0; i < names.size(); ++i) {
        if (!apply.text(section, names.at(i), cells[i]))
            return false;
    }
    return true;
}

} // namespace

// No writeStartDocument call is made, so the output has no XML declaration. The writer produces
// UTF-8 into the byte array.
QByteArray ToXml(const PresetFormView &view, bool h2sMode, QChar decimalPoint)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartElement(QStringLiteral("Preset"));
    WriteSection(xml, "CoefO2", PresetFormLogic::O2RowNames(), view.CoefO2);
    WriteSection(xml, "CoefCO", PresetFormLogic::ChemRowNames(), view.CoefCO);
    // FromXml with the same flag requires this section, so a file written without H2S mode fails
    // to read in H2S mode.
    if (h2sMode)
        WriteSection(xml, "CoefH2S", PresetFormLogic::ChemRowNames(), view.CoefH2S);

    xml.writeStartElement(QStringLiteral("Gas"));
    auto put = [&xml](const char *name, const QString &value) { xml.writeTextElement(QLatin1String(name), value); };
    put("EnableCH4", Flag(view.EnableCH4));
    put("EnableCO2", Flag(view.EnableCO2));
    put("EnableCO", Flag(view.EnableCO));
    put("EnableO2", Flag(view.EnableO2));
    put("COrange", QString::number(view.COrange));
    put("EnableH2S", Flag(view.EnableH2S));
    put("Alarm1CH4", Number(view.CH4.Alarm1, decimalPoint));
    put("Alarm1CO2", Number(view.CO2.Alarm1, decimalPoint));
    // CO alarms are rounded to whole numbers, so 35.6 is written as "36", and FromXml reads them
    // back as integers.
    put("Alarm1CO", QString::number(qRound64(view.CO.Alarm1)));
    put("Alarm1O2", Number(view.O2.Alarm1, decimalPoint));
    put("Alarm1H2S", Number(view.H2S.Alarm1, decimalPoint));
    put("Alarm2CH4", Number(view.CH4.Alarm2, decimalPoint));
    put("Alarm2CO2", Number(view.CO2.Alarm2, decimalPoint));
    put("Alarm2CO", QString::number(qRound64(view.CO.Alarm2)));
    put("Alarm2O2", Number(view.O2.Alarm2, decimalPoint));
    put("Alarm2H2S", Number(view.H2S.Alarm2, decimalPoint));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Misc"));
    put("LogInterval", QString::number(view.LogInterval));
    put("Language", QString::number(view.Language));
    xml.writeEndElement();

    xml.writeEndElement();
    return bytes;
}

bool Write(const QString &path, const PresetFormView &view, bool h2sMode, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = Tr("Error opening file!") + QLatin1Char(' ') + file.errorString();
        return false;
    }
    // The separator is the default locale's decimal point, whose first character is used.
    const QByteArray bytes = ToXml(view, h2sMode, QLocale().decimalPoint().front());
    // A short write or a failed commit is an error, and the uncommitted temporary file is
    // discarded.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = Tr("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool FromXml(const QByteArray &bytes, PresetFormView &view, bool h2sMode, QString *error)
{
    // A parse failure has already filled error from PresetDocument.
    const std::optional<PresetElement> document = PresetDocument::Parse(bytes, error);
    if (!document)
        return false;
    Applier apply(*document, error);
    if (!ReadGrid(apply, "CoefO2", PresetFormLogic::O2RowNames(), view.CoefO2)
        || !ReadGrid(apply, "CoefCO", PresetFormLogic::ChemRowNames(), view.CoefCO))
        return false;
    if (h2sMode && !ReadGrid(apply, "CoefH2S", PresetFormLogic::ChemRowNames(), view.CoefH2S))
        return false;

    // The CO alarms accept any int and are stored into the view's double fields.
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    int alarm1CO = 0;
    int alarm2CO = 0;
    // The && chain stops at the first failing element. The comma expressions copy each CO alarm
    // into the view only after its integer was read.
    const bool gasRead = apply.flag("Gas", "EnableCH4", view.EnableCH4) && apply.flag("Gas", "EnableCO2", view.EnableCO2)
                         && apply.flag("Gas", "EnableCO", view.EnableCO) && apply.flag("Gas", "EnableO2", view.EnableO2)
                         && apply.integer("Gas", "COrange", view.COrange, 0, 1)
                         && apply.flag("Gas", "EnableH2S", view.EnableH2S)
                         && apply.number("Gas", "Alarm1CH4", view.CH4.Alarm1)
                         && apply.number("Gas", "Alarm1CO2", view.CO2.Alarm1)
                         && apply.integer("Gas", "Alarm1CO", alarm1CO, kIntMin, kIntMax)
                         && (view.CO.Alarm1 = alarm1CO, true) && apply.number("Gas", "Alarm1O2", view.O2.Alarm1)
                         && apply.number("Gas", "Alarm1H2S", view.H2S.Alarm1)
                         && apply.number("Gas", "Alarm2CH4", view.CH4.Alarm2)
                         && apply.number("Gas", "Alarm2CO2", view.CO2.Alarm2)
                         && apply.integer("Gas", "Alarm2CO", alarm2CO, kIntMin, kIntMax)
                         && (view.CO.Alarm2 = alarm2CO, true) && apply.number("Gas", "Alarm2O2", view.O2.Alarm2)
                         && apply.number("Gas", "Alarm2H2S", view.H2S.Alarm2);
    if (!gasRead)
        return false;
    // LogInterval must be 1 to 60 and Language 0 to 2, matching the window's three languages.
    return apply.integer("Misc", "LogInterval", view.LogInterval, 1, 60)
           && apply.integer("Misc", "Language", view.Language, 0, 2);
}

bool Read(const QString &path, PresetFormView &view, bool h2sMode, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Tr("Error opening file!") + QLatin1Char('\n') + path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return FromXml(file.readAll(), view, h2sMode, error);
}

} // namespace kvt::PresetSubsetFile
