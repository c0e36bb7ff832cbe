/*
 * Writes the coefficients part of kvt info --json by hand, in the Metrology grid's row order. The
 * record is filled into a MetrologyView, and each gas channel becomes an object mapping visible
 * rows' labels to numbers. Values that do not parse or are not finite become null.
 * AppendJsonMember splices one more member in before the closing brace of such a text.
 */
#include "CoefficientsJson.h"

#include "settings/MetrologyLogic.h"
#include "model/Conversion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>

#include <cmath>

namespace kvt::cli {

namespace {

QByteArray jsonString(const QString &text)
{
    // A one-element array is the simplest way to have Qt escape a string.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Strips the brackets of the one-element array, keeping the string's quotes and escapes.
    return array.mid(1, array.size() - 2);
}

QByteArray jsonNumber(const QString &shown)
{
    const auto value = Conversion::StrToFloatPoint(shown);
    if (!value || !std::isfinite(*value))
        return "null";
    // The shortest form that reads back as the same double, e.g. 0.1 rather than
    // 0.10000000000000001, and always with a '.' decimal point.
    return QByteArray::number(*value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QByteArray CoefficientsJson(const TAllInfo &record, int indent)
{
    MetrologyView view;
    MetrologyLogic::Fill(record, view);
    // Every line after the opening brace gets these spaces in front, so the object can sit nested
    // at that depth in a larger document.
    const QByteArray pad(indent, ' ');
    QByteArray out = "{\n";
    bool firstChannel = true;
    for (GasChannel channel : kGasChannels) {
        const CoefGridState &grid = MetrologyLogic::grid(view, channel);
        if (!firstChannel)
            out += ",\n";
        firstChannel = false;
        out += pad + "    \"#" + QByteArray::number(GasChannelNumber(channel)) + "\": {";
        bool firstRow = true;
        for (int row = 0; row < grid.rowCount; ++row) {
            if (grid.rowHidden[std::size_t(row)])
                continue;
            out += firstRow ? "\n" : ",\n";
            firstRow = false;
            out += pad + "        " + jsonString(grid.label(row)) + ": " + jsonNumber(grid.value(row));
        }
        out += "\n" + pad + "    }";
    }
    out += "\n" + pad + "}";
    return out;
}

QByteArray AppendJsonMember(const QByteArray &objectJson, const QByteArray &key, const QByteArray &valueJson)
{
    const qsizetype close = objectJson.lastIndexOf('}');
    // Text without any closing brace is returned unchanged.
    if (close < 0)
        return objectJson;
    QByteArray head = objectJson.left(close);
    while (head.endsWith('\n') || head.endsWith(' '))
        head.chop(1);
    // An object with no members yet gets its member without a leading comma.
    const bool empty = head.endsWith('{');
    // The new member is indented by four spaces, and the closing brace goes back to column zero
    // followed by a newline.
    return head + (empty ? "\n" : ",\n") + "    " + jsonString(QString::fromUtf8(key)) + ": " + valueJson + "\n}\n";
}

} // namespace kvt::cli
