#pragma once

#include "history/CertificateContent.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace kvt::report {

// Lays a certificate out on the pages of a paged device (A4 PDF): letterhead,
// title, detector and calibration facts, the channel table, the overall
// result with the next due date, and a signature block. Works in the device's
// own units, so any resolution gives the same page.
class CertificatePainter {
public:
    CertificatePainter(QPainter &painter, QPagedPaintDevice &device);

    // False when a further page could not be started.
    bool paint(const history::CertificateContent &content);

private:
    double mm(double millimetres) const;
    QFont font(double points, bool bold = false) const;
    double lineHeight(const QFont &f) const;
    // Draws one line of text, a little smaller or elided when it is too wide.
    void text(const QRectF &rect, const QString &value, const QFont &f, int flags, const QColor &color = Qt::black);
    // Starts a new page when `height` does not fit below the current line.
    bool ensureRoom(double height);
    bool newPage();

    void drawLetterhead(const history::CertificateContent &content);
    void drawTitle(const history::CertificateContent &content);
    void drawFacts(const history::CertificateContent &content);
    void drawFactBox(const QRectF &box, const QString &heading, const QVector<QPair<QString, QString>> &rows);
    bool drawChannelTable(const history::CertificateContent &content);
    void drawTableHeader();
    void drawChannelRow(const history::CertificateChannelLine &line, bool shaded);
    bool drawOutcome(const history::CertificateContent &content);
    bool drawSignature(const history::CertificateContent &content);
    void drawFooter();

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    double m_width = 0;   // printable width, device units
    double m_height = 0;  // printable height, device units
    double m_y = 0;       // top of the next item
    int m_page = 1;
    QString m_continuation; // heading of every page after the first
};

} // namespace kvt::report
