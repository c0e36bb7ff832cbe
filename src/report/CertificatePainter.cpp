/*
 * Draws a calibration certificate onto a paged device with a QPainter, top to bottom, tracking the
 * current height in m_y and the page count in m_page. paint() runs the letterhead, title, fact
 * boxes, channel table, outcome and signature in that order, then the last footer. The table,
 * outcome and signature first check for room and may start a new page. A new page draws the old
 * page's footer and a continuation line at the top of the new one. Every string goes through
 * text(), which shrinks the font and then elides to fit its rectangle.
 */
#include "CertificatePainter.h"

#include "shell/ProgramVersion.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>

namespace kvt::report {

namespace {

// Uses the same "Certificate" translation context that the column titles are marked for.
QString tr(const char *text)
{
    return QCoreApplication::translate("Certificate", text);
}

const QColor kAccent(0x1f, 0x3a, 0x5f);
const QColor kShade(0xee, 0xf1, 0xf5);
const QColor kRule(0x9a, 0xa5, 0xb1);
const QColor kMuted(0x5f, 0x66, 0x6d);
const QColor kPass(0x1b, 0x7a, 0x2e);
const QColor kFail(0xb0, 0x1c, 0x1c);

// Shown in place of any empty or blank value passed through orDash.
const QString kNoValue = QStringLiteral("—");

QString orDash(const QString &value)
{
    return value.trimmed().isEmpty() ? kNoValue : value;
}

// One table column: its untranslated title, its width in millimetres and how its cells align.
struct Column {
    const char *title;
    double widthMm;
    Qt::Alignment align;
};

// Widths add up to the 174 mm between the margins.
const std::array<Column, 7> kColumns{{
    {QT_TRANSLATE_NOOP("Certificate", "Channel"), 19, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("Certificate", "Gas"), 26, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("Certificate", "Reference"), 24, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("Certificate", "Unit"), 18, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("Certificate", "Before"), 20, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("Certificate", "After"), 20, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("Certificate", "Result"), 47, Qt::AlignLeft},
}};

// Font sizes are in points; the constants ending in Mm are millimetres, converted with mm().
constexpr double kFontBody = 10;
constexpr double kFontSmall = 8;
constexpr double kCellPadMm = 2;
constexpr double kRowHeightMm = 7.5;
constexpr double kSignatureBlockMm = 36;

// An uncalibrated channel is muted whatever pass says; otherwise the colour is kPass or kFail.
QColor verdictColor(const history::CertificateChannelLine &line)
{
    if (!line.calibrated)
        return kMuted;
    return line.pass ? kPass : kFail;
}

} // namespace

// Page width and height are read once, in device units; all later geometry is measured against
// them.
CertificatePainter::CertificatePainter(QPainter &painter, QPagedPaintDevice &device)
    : m_painter(painter), m_device(device), m_width(device.width()), m_height(device.height())
{
}

double CertificatePainter::mm(double millimetres) const
{
    // Uses the device's logical horizontal DPI for every distance: at 300 dpi, 10 mm is
    // 10*300/25.4 ≈ 118 units.
    return millimetres * m_device.logicalDpiX() / 25.4;
}

QFont CertificatePainter::font(double points, bool bold) const
{
    // Every font requests the same family with a sans-serif fallback hint, so only size and weight
    // vary.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    // No "fi" ligatures: the PDF's text must read back as typed.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double CertificatePainter::lineHeight(const QFont &f) const
{
    // Measured against the device, so heights match its resolution rather than the screen's.
    return QFontMetricsF(f, &m_device).height();
}

void CertificatePainter::text(const QRectF &rect, const QString &value, const QFont &f, int flags, const QColor &color)
{
    // Shrink a little before cutting: an id or a name should stay whole.
    QFont shown = f;
    // Steps down by half a point until the value fits or the size reaches three quarters of the
    // request. A 10 pt value still too wide at 7.5 pt is drawn at 7.5 pt and cut with an ellipsis.
    while (QFontMetricsF(shown, &m_device).horizontalAdvance(value) > rect.width()
           && shown.pointSizeF() > f.pointSizeF() * 0.75)
        shown.setPointSizeF(shown.pointSizeF() - 0.5);
    m_painter.setFont(shown);
    m_painter.setPen(color);
    // Forced onto one line; eliding uses the shrunk font's metrics, so the cut matches what is
    // drawn.
    m_painter.drawText(rect, flags | Qt::TextSingleLine,
                       QFontMetricsF(shown, &m_device).elidedText(value, Qt::ElideRight, rect.width()));
}

bool CertificatePainter::ensureRoom(double height)
{
    // Keeps a 10 mm band free at the bottom. When the block would enter it, a new page is started,
    // and whether that succeeded is returned.
    return m_y + height <= m_height - mm(10) || newPage();
}

bool CertificatePainter::newPage()
{
    // The footer goes on the page being left, before the device advances.
    drawFooter();
    // A failed page break stops the whole paint, since each caller returns false up to paint().
    if (!m_device.newPage())
        return false;
    ++m_page;
    m_y = 0;
    // A loose page still says whose certificate it belongs to.
    const QFont headFont = font(kFontSmall);
    const double height = lineHeight(headFont);
    text(QRectF(0, 0, m_width, height), m_continuation, headFont, Qt::AlignLeft | Qt::AlignVCenter, kMuted);
    m_y = height + mm(4);
    return true;
}

bool CertificatePainter::paint(const history::CertificateContent &content)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    // Identifies the detector by its number, or by the CPU id when there is none, the same choice
    // drawTitle makes.
    const QString number = content.deviceNumber.isEmpty() ? content.cpuId : content.deviceNumber;
    // Built before any drawing, because newPage can run from the channel table onwards and prints
    // this line.
    m_continuation = tr("%1, gas detector № %2 (continued)").arg(content.title, orDash(number));
    drawLetterhead(content);
    drawTitle(content);
    drawFacts(content);
    // Stops at the first part that cannot get a page; the final footer is drawn only on success.
    if (!drawChannelTable(content) || !drawOutcome(content) || !drawSignature(content))
        return false;
    drawFooter();
    return true;
}

void CertificatePainter::drawLetterhead(const history::CertificateContent &content)
{
    const QFont companyFont = font(14, true);
    const QFont stationFont = font(kFontBody);
    const double companyHeight = lineHeight(companyFont);
    // A blank company name leaves the left 65% empty, while the station still fills the right 35%.
    if (!content.company.trimmed().isEmpty())
        text(QRectF(0, m_y, m_width * 0.65, companyHeight), content.company, companyFont,
             Qt::AlignLeft | Qt::AlignBottom, kAccent);
    text(QRectF(m_width * 0.65, m_y, m_width * 0.35, companyHeight),
         tr("Station: %1").arg(orDash(content.station)), stationFont, Qt::AlignRight | Qt::AlignBottom, kMuted);
    m_y += companyHeight + mm(2);
    m_painter.setPen(QPen(kAccent, mm(0.8)));
    m_painter.drawLine(QPointF(0, m_y), QPointF(m_width, m_y));
    m_y += mm(10);
}

void CertificatePainter::drawTitle(const history::CertificateContent &content)
{
    const QFont titleFont = font(22, true);
    const double titleHeight = lineHeight(titleFont);
    text(QRectF(0, m_y, m_width, titleHeight), content.title, titleFont, Qt::AlignHCenter | Qt::AlignVCenter, kAccent);
    m_y += titleHeight + mm(1);
    const QFont subFont = font(12);
    const double subHeight = lineHeight(subFont);
    const QString number = content.deviceNumber.isEmpty() ? content.cpuId : content.deviceNumber;
    text(QRectF(0, m_y, m_width, subHeight), tr("Gas detector № %1").arg(orDash(number)), subFont,
         Qt::AlignHCenter | Qt::AlignVCenter);
    m_y += subHeight + mm(8);
}

void CertificatePainter::drawFacts(const history::CertificateContent &content)
{
    // An invalid date shows the dash rather than an empty string.
    const QString when = content.date.isValid()
        ? content.date.toString(QStringLiteral("dd.MM.yyyy HH:mm"))
        : kNoValue;
    const QVector<QPair<QString, QString>> detector{
        {tr("Detector number"), orDash(content.deviceNumber)},
        {tr("CPU id"), orDash(content.cpuId)},
        {tr("Hardware version"), orDash(content.hardwareVersion)},
        {tr("Firmware version"), orDash(content.firmwareVersion)},
    };
    const QVector<QPair<QString, QString>> calibration{
        {tr("Date and time"), when},
        {tr("Procedure"), orDash(content.procedure)},
        {tr("Operator"), orDash(content.operatorName)},
        {tr("Station"), orDash(content.station)},
    };
    // The detector box is the wider one: the CPU id has 24 digits.
    const double gap = mm(6);
    // The detector box gets 58% of the width left after the 6 mm gap; the calibration box gets the
    // rest.
    const double detectorWidth = (m_width - gap) * 0.58;
    const double rowHeight = mm(6.5);
    // Both boxes share one height, sized for the longer list: an 8 mm heading, 6.5 mm per row and
    // a 2 mm margin, so four rows give 36 mm.
    const double boxHeight = mm(8) + rowHeight * std::max(detector.size(), calibration.size()) + mm(2);
    drawFactBox(QRectF(0, m_y, detectorWidth, boxHeight), tr("Detector"), detector);
    drawFactBox(QRectF(detectorWidth + gap, m_y, m_width - detectorWidth - gap, boxHeight), tr("Calibration"),
                calibration);
    m_y += boxHeight + mm(8);
}

void CertificatePainter::drawFactBox(const QRectF &box, const QString &heading,
                                     const QVector<QPair<QString, QString>> &rows)
{
    const double headingHeight = mm(8);
    const double rowHeight = mm(6.5);
    const double pad = mm(kCellPadMm + 1);
    m_painter.fillRect(QRectF(box.left(), box.top(), box.width(), headingHeight), kShade);
    m_painter.setPen(QPen(kRule, mm(0.25)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(box);
    text(QRectF(box.left() + pad, box.top(), box.width() - 2 * pad, headingHeight), heading, font(kFontBody, true),
         Qt::AlignLeft | Qt::AlignVCenter, kAccent);
    const QFontMetricsF labelMetrics(font(kFontBody), &m_device);
    double labelWidth = 0;
    for (const auto &row : rows)
        labelWidth = std::max(labelWidth, labelMetrics.horizontalAdvance(row.first));
    // The label column fits the widest label plus padding and 4 mm, but is capped at half the box
    // so values keep room.
    labelWidth = std::min(labelWidth + pad + mm(4), box.width() * 0.5);
    double y = box.top() + headingHeight + mm(1);
    for (const auto &[label, value] : rows) {
        text(QRectF(box.left() + pad, y, labelWidth - pad, rowHeight), label, font(kFontBody),
             Qt::AlignLeft | Qt::AlignVCenter, kMuted);
        text(QRectF(box.left() + labelWidth, y, box.width() - labelWidth - pad, rowHeight), value,
             font(kFontBody, true), Qt::AlignLeft | Qt::AlignVCenter);
        y += rowHeight;
    }
}

bool CertificatePainter::drawChannelTable(const history::CertificateContent &content)
{
    const QFont headingFont = font(12, true);
    // The heading must fit with two rows under it, the column header and one more, so it is not
    // left alone at the foot of a page.
    const double headingHeight = lineHeight(headingFont) + mm(2);
    if (!ensureRoom(headingHeight + 2 * mm(kRowHeightMm)))
        return false;
    text(QRectF(0, m_y, m_width, headingHeight), tr("Results per channel"), headingFont,
         Qt::AlignLeft | Qt::AlignTop, kAccent);
    m_y += headingHeight;
    drawTableHeader();
    // With no channels, one muted message row stands in for the table body.
    if (content.channels.isEmpty()) {
        text(QRectF(mm(kCellPadMm), m_y, m_width, mm(kRowHeightMm)), tr("No channel was recorded."),
             font(kFontBody), Qt::AlignLeft | Qt::AlignVCenter, kMuted);
        m_y += mm(kRowHeightMm);
    }
    bool shaded = false;
    for (const history::CertificateChannelLine &line : content.channels) {
        // Uses the same 10 mm band as ensureRoom; a row that would enter it moves to a new page,
        // which repeats the column header.
        if (m_y + mm(kRowHeightMm) > m_height - mm(10)) {
            if (!newPage())
                return false;
            drawTableHeader();
        }
        drawChannelRow(line, shaded);
        // Shading alternates row by row across pages, starting with a plain row.
        shaded = !shaded;
    }
    m_painter.setPen(QPen(kAccent, mm(0.4)));
    m_painter.drawLine(QPointF(0, m_y), QPointF(m_width, m_y));
    m_y += mm(3);
    return true;
}

void CertificatePainter::drawTableHeader()
{
    const double rowHeight = mm(kRowHeightMm);
    m_painter.fillRect(QRectF(0, m_y, m_width, rowHeight), kAccent);
    double x = 0;
    for (const Column &column : kColumns) {
        const double width = mm(column.widthMm);
        // Each header cell is padded by kCellPadMm on both sides within its column width, as data
        // cells are.
        text(QRectF(x + mm(kCellPadMm), m_y, width - 2 * mm(kCellPadMm), rowHeight),
             QCoreApplication::translate("Certificate", column.title), font(9, true),
             int(column.align | Qt::AlignVCenter), Qt::white);
        x += width;
    }
    m_y += rowHeight;
}

void CertificatePainter::drawChannelRow(const history::CertificateChannelLine &line, bool shaded)
{
    const double rowHeight = mm(kRowHeightMm);
    if (shaded)
        m_painter.fillRect(QRectF(0, m_y, m_width, rowHeight), kShade);
    // Channels are numbered from one, so channel 0 prints as #1. The verdict is shown as given,
    // without the dash substitution.
    const std::array<QString, 7> cells{
        QStringLiteral("#%1").arg(line.channel + 1), orDash(line.gas), orDash(line.reference), orDash(line.unit),
        orDash(line.before), orDash(line.after), line.verdict,
    };
    double x = 0;
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const double width = mm(kColumns[i].widthMm);
        // Only the last column, the verdict, is bold and coloured by verdictColor.
        const bool isVerdict = i + 1 == kColumns.size();
        text(QRectF(x + mm(kCellPadMm), m_y, width - 2 * mm(kCellPadMm), rowHeight), cells[i],
             font(kFontBody, isVerdict), int(kColumns[i].align | Qt::AlignVCenter),
             isVerdict ? verdictColor(line) : QColor(Qt::black));
        x += width;
    }
    m_y += rowHeight;
    m_painter.setPen(QPen(kRule, mm(0.15)));
    m_painter.drawLine(QPointF(0, m_y), QPointF(m_width, m_y));
}

bool CertificatePainter::drawOutcome(const history::CertificateContent &content)
{
    const QFont noteFont = font(kFontSmall);
    const double noteHeight = lineHeight(noteFont);
    const double boxHeight = mm(22);
    if (!ensureRoom(noteHeight + mm(6) + boxHeight))
        return false;
    text(QRectF(0, m_y, m_width, noteHeight), content.tolerance, noteFont, Qt::AlignLeft | Qt::AlignVCenter, kMuted);
    m_y += noteHeight + mm(6);

    const bool anyCalibrated = std::any_of(content.channels.begin(), content.channels.end(),
                                           [](const history::CertificateChannelLine &l) { return l.calibrated; });
    // When content.allPassed holds, the frame uses kPass. Otherwise it uses kFail if at least one
    // channel was calibrated, and kMuted when none was.
    const QColor outcomeColor = content.allPassed ? kPass : (anyCalibrated ? kFail : kMuted);
    const QRectF box(0, m_y, m_width, boxHeight);
    m_painter.setPen(QPen(outcomeColor, mm(0.6)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(box);
    const double pad = mm(5);
    // The box's two lines overlap around its middle: the first spans the top half plus 2 mm, and
    // the second starts 2 mm above the middle.
    const double half = boxHeight / 2;
    const QFont labelFont = font(11);
    const QFont valueFont = font(14, true);
    const double labelWidth = mm(62);
    text(QRectF(pad, m_y, labelWidth, half + mm(2)), tr("Overall result"), labelFont, Qt::AlignLeft | Qt::AlignVCenter);
    text(QRectF(pad + labelWidth, m_y, m_width - labelWidth - 2 * pad, half + mm(2)), content.overallText(), valueFont,
         Qt::AlignLeft | Qt::AlignVCenter, outcomeColor);
    text(QRectF(pad, m_y + half - mm(2), labelWidth, half), tr("Next calibration due"), labelFont,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(QRectF(pad + labelWidth, m_y + half - mm(2), m_width - labelWidth - 2 * pad, half), content.dueDateText(),
         font(12, true), Qt::AlignLeft | Qt::AlignVCenter);
    m_y += boxHeight;
    return true;
}

bool CertificatePainter::drawSignature(const history::CertificateContent &content)
{
    if (!ensureRoom(mm(kSignatureBlockMm)))
        return false;
    // The block sits low on the page, leaving room to sign above the lines.
    m_y = std::max(m_y + mm(22), m_height - mm(10) - mm(kSignatureBlockMm) + mm(22));
    const double gap = mm(20);
    // Two equal halves separated by a 20 mm gap: the signature on the left, the date on the right.
    const double width = (m_width - gap) / 2;
    m_painter.setPen(QPen(Qt::black, mm(0.3)));
    m_painter.drawLine(QPointF(0, m_y), QPointF(width, m_y));
    m_painter.drawLine(QPointF(width + gap, m_y), QPointF(m_width, m_y));
    const QFont captionFont = font(kFontSmall);
    const double captionHeight = lineHeight(captionFont);
    text(QRectF(0, m_y + mm(1), width, captionHeight), tr("Signature"), captionFont, Qt::AlignLeft | Qt::AlignTop,
         kMuted);
    text(QRectF(width + gap, m_y + mm(1), width, captionHeight), tr("Date"), captionFont, Qt::AlignLeft | Qt::AlignTop,
         kMuted);
    const QFont nameFont = font(kFontBody, true);
    // The operator's name goes under the signature caption, drawn as given even when empty.
    text(QRectF(0, m_y + mm(1) + captionHeight, width, lineHeight(nameFont)), content.operatorName, nameFont,
         Qt::AlignLeft | Qt::AlignTop);
    m_y += mm(1) + captionHeight + lineHeight(nameFont);
    return true;
}

void CertificatePainter::drawFooter()
{
    const QFont footerFont = font(7);
    const double height = lineHeight(footerFont);
    // The footer sits at the very bottom edge of the page, with a rule 1.5 mm above it.
    const double y = m_height - height;
    m_painter.setPen(QPen(kRule, mm(0.2)));
    m_painter.drawLine(QPointF(0, y - mm(1.5)), QPointF(m_width, y - mm(1.5)));
    text(QRectF(0, y, m_width * 0.7, height),
         tr("Issued with KvtTool %1").arg(ProgramVersion::Number()), footerFont,
         Qt::AlignLeft | Qt::AlignVCenter, kMuted);
    // m_page goes up by one on each successful newPage, so each footer shows the count when its
    // page is finished.
    text(QRectF(m_width * 0.7, y, m_width * 0.3, height), tr("Page %1").arg(m_page), footerFont,
         Qt::AlignRight | Qt::AlignVCenter, kMuted);
}

} // namespace kvt::report
