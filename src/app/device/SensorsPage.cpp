#include "SensorsPage.h"

#include "ui_SensorsPage.h"

#include "shell/FilePicker.h"
#include "session/DeviceSession.h"
#include "shell/Notifier.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineSeries>
#include <QLocale>
#include <QSaveFile>
#include <QValueAxis>

#include <algorithm>
#include <limits>

namespace {

// Series of the user chart in chart order (channels #1 to #5).
constexpr std::array<const char *, 5> kSeriesNames{"SeriesUserCO", "SeriesUserO2", "SeriesUserCO2", "SeriesUserCH4",
                                                   "SeriesUserH2S"};

// H2S is small beside the others and gets the left axis to itself.
bool OnLeftAxis(std::size_t series) { return series == kvt::ChannelIndex(kvt::GasChannel::H2S); }

} // namespace

TSensorsPage::TSensorsPage(kvt::DeviceSession &session, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TSensorsPage>()), m_poll(session, this)
{
    ui->setupUi(this);
    BuildChart();

    connect(ui->ActionSnsSave, &QAction::triggered, this, &TSensorsPage::ActionSnsSaveExecute);
    connect(ui->ActionSnsClear, &QAction::triggered, this, &TSensorsPage::ActionSnsClearExecute);
    connect(ui->ActionSnsGet, &QAction::triggered, this, &TSensorsPage::ActionSnsGetExecute);
    connect(ui->ActionSnsPoll, &QAction::triggered, this, &TSensorsPage::ActionSnsPollExecute);
    connect(ui->ActionSnsStop, &QAction::triggered, this, &TSensorsPage::ActionSnsStopExecute);

    connect(&m_poll, &kvt::SensorPoll::pointsAdded, this, &TSensorsPage::AddPoints);
    connect(&m_poll, &kvt::SensorPoll::chartCleared, this, &TSensorsPage::ClearPoints);
    connect(&m_poll, &kvt::SensorPoll::titlesChanged, this, &TSensorsPage::ShowTitles);
    connect(&m_poll, &kvt::SensorPoll::runningChanged, this, [this](bool running) {
        ui->ActionSnsPoll->setEnabled(!running);
        ui->ActionSnsStop->setEnabled(running);
    });
    connect(&session, &kvt::DeviceSession::recordReady, this, &TSensorsPage::Fill);
}

TSensorsPage::~TSensorsPage() = default;

void TSensorsPage::BuildChart()
{
    m_chart = new QChart;
    m_chart->legend()->setVisible(false); // the check boxes above are the legend
    m_chartView = new QChartView(m_chart, ui->UserChartPanel); // owns the chart
    m_chartView->setObjectName(QStringLiteral("UserChart"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    ui->UserChartLayout->addWidget(m_chartView);

    m_indexAxis = new QValueAxis(m_chart);
    m_indexAxis->setLabelFormat(QStringLiteral("%d"));
    m_indexAxis->setRange(0, 10);
    m_leftAxis = new QValueAxis(m_chart);
    m_rightAxis = new QValueAxis(m_chart);
    m_chart->addAxis(m_indexAxis, Qt::AlignBottom);
    m_chart->addAxis(m_leftAxis, Qt::AlignLeft);
    m_chart->addAxis(m_rightAxis, Qt::AlignRight);

    const QStringList &titles = m_poll.chart().titles();
    for (std::size_t s = 0; s < m_series.size(); ++s) {
        auto *series = new QLineSeries(m_chart);
        series->setObjectName(QString::fromLatin1(kSeriesNames[s]));
        series->setName(titles[qsizetype(s)]);
        m_chart->addSeries(series);
        series->attachAxis(m_indexAxis);
        series->attachAxis(OnLeftAxis(s) ? m_leftAxis : m_rightAxis);
        m_series[s] = series;

        auto *box = new QCheckBox(titles[qsizetype(s)], ui->UserChartLegend);
        box->setObjectName(QStringLiteral("UserLegend") + QString::number(s + 1));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this, series](bool on) {
            series->setVisible(on);
            RescaleAxes();
        });
        // Before the trailing spacer.
        ui->UserChartLegendLayout->insertWidget(int(s), box);
        m_legendBoxes[s] = box;
    }
    RescaleAxes();
}

void TSensorsPage::Fill()
{
    m_poll.RefreshTitles();
    for (kvt::GasChannel channel : kvt::kGasChannels) {
        const bool shown = m_poll.seriesShown(channel);
        QCheckBox *box = LegendBox(channel);
        box->setVisible(shown);
        box->setChecked(shown);
        Series(channel)->setVisible(shown);
    }
    RescaleAxes();
}

void TSensorsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Units may have changed on the Settings page since the last visit.
    m_poll.RefreshTitles();
}

void TSensorsPage::ShowTitles()
{
    const QStringList &titles = m_poll.chart().titles();
    for (std::size_t s = 0; s < m_series.size(); ++s) {
        m_series[s]->setName(titles[qsizetype(s)]);
        m_legendBoxes[s]->setText(titles[qsizetype(s)]);
    }
}

void TSensorsPage::AddPoints(const kvt::ChannelValues &values)
{
    for (std::size_t s = 0; s < values.size(); ++s) {
        if (!values[s])
            continue;
        // The point's index is the series' own count before it.
        const auto index = double(m_poll.chart().points(int(s)).size() - 1);
        m_series[s]->append(index, *values[s]);
    }
    RescaleAxes();
}

void TSensorsPage::ClearPoints()
{
    for (QLineSeries *series : m_series)
        series->clear();
    RescaleAxes();
}

void TSensorsPage::RescaleAxes()
{
    const kvt::SensorChartData &chartData = m_poll.chart();
    m_indexAxis->setRange(0, std::max(10, chartData.longestSeries() - 1));
    for (QValueAxis *axis : {m_leftAxis, m_rightAxis}) {
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (std::size_t s = 0; s < m_series.size(); ++s) {
            const bool onAxis = (axis == m_leftAxis) == OnLeftAxis(s);
            if (!onAxis || !m_series[s]->isVisible())
                continue;
            for (double v : chartData.points(int(s))) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
        if (low > high) {
            low = 0.0;
            high = 1.0;
        }
        const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::abs(high) * 0.05);
        axis->setRange(low - margin, high + margin);
    }
}

bool TSensorsPage::SaveChart(const QString &path) const
{
    const QString decimalPoint = QLocale().decimalPoint();
    const QChar point = decimalPoint.isEmpty() ? QLatin1Char('.') : decimalPoint.front();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray contents = kvt::CsvFileContents(m_poll.chart().CsvLines(point));
    return file.write(contents) == contents.size() && file.commit();
}

void TSensorsPage::ActionSnsSaveExecute()
{
    QString path = kvt::FilePicker::current().saveFileName(tr("Save"), QString(), QStringLiteral("*.csv"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    if (!SaveChart(path))
        kvt::Notifier::current().error(tr("Error opening file!"));
}
