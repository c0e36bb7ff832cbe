/*
 * A sensors page that owns a kvt::SensorPoll and draws its chart data in a TSensorChart. The
 * poll's signals add and clear points, change titles and switch the Poll and Stop actions. The
 * session's recordReady calls Fill, which refreshes the titles and chooses which series are
 * offered. Saving chart data to CSV goes through the free functions SaveSensorChart and
 * WriteSensorChart, which need no page.
 */
#include "SensorsPage.h"

#include "ui_SensorsPage.h"

#include "SensorChart.h"
#include "session/DeviceSession.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"

#include <QChartView>
#include <QFileInfo>

namespace {

// Chart series are indexed by the channel's index, so the name and axis lists given to the chart
// must follow that order.
int SeriesOf(kvt::GasChannel channel) { return int(kvt::ChannelIndex(channel)); }

} // namespace

TSensorsPage::TSensorsPage(kvt::DeviceSession &session, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TSensorsPage>()), m_poll(session, this)
{
    ui->setupUi(this);
    // H2S is small beside the others and gets the left axis to itself.
    m_chart = new TSensorChart(m_poll.chart(),
                               {QStringLiteral("SeriesUserCO"), QStringLiteral("SeriesUserO2"),
                                QStringLiteral("SeriesUserCO2"), QStringLiteral("SeriesUserCH4"),
                                QStringLiteral("SeriesUserH2S")},
                               {false, false, false, false, true}, true, ui->UserChartPanel);
    m_chart->view()->setObjectName(QStringLiteral("UserChart"));
    ui->UserChartLayout->addWidget(m_chart);

    connect(ui->ActionSnsSave, &QAction::triggered, this, &TSensorsPage::ActionSnsSaveExecute);
    connect(ui->ActionSnsClear, &QAction::triggered, this, &TSensorsPage::ActionSnsClearExecute);
    connect(ui->ActionSnsGet, &QAction::triggered, this, &TSensorsPage::ActionSnsGetExecute);
    connect(ui->ActionSnsPoll, &QAction::triggered, this, &TSensorsPage::ActionSnsPollExecute);
    connect(ui->ActionSnsStop, &QAction::triggered, this, &TSensorsPage::ActionSnsStopExecute);

    // The poll's values are handed to AddPoints as a span over the same per-channel values.
    connect(&m_poll, &kvt::SensorPoll::pointsAdded, this,
            [this](const kvt::ChannelValues &values) { m_chart->AddPoints(values); });
    connect(&m_poll, &kvt::SensorPoll::chartCleared, m_chart, &TSensorChart::ClearPoints);
    connect(&m_poll, &kvt::SensorPoll::titlesChanged, m_chart, &TSensorChart::ShowTitles);
    connect(&m_poll, &kvt::SensorPoll::runningChanged, this, [this](bool running) {
        // Poll and Stop are always in opposite states, following whether the poll is running.
        ui->ActionSnsPoll->setEnabled(!running);
        ui->ActionSnsStop->setEnabled(running);
    });
    connect(&session, &kvt::DeviceSession::recordReady, this, &TSensorsPage::Fill);
}

TSensorsPage::~TSensorsPage() = default;

QLineSeries *TSensorsPage::Series(kvt::GasChannel channel) const { return m_chart->Series(SeriesOf(channel)); }

QCheckBox *TSensorsPage::LegendBox(kvt::GasChannel channel) const { return m_chart->LegendBox(SeriesOf(channel)); }

void TSensorsPage::Fill()
{
    m_poll.RefreshTitles();
    // shown is true, so every available series is checked again on each record, even one the user
    // unchecked.
    for (kvt::GasChannel channel : kvt::kGasChannels)
        m_chart->setSeriesAvailable(SeriesOf(channel), m_poll.seriesShown(channel), true);
}

void TSensorsPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Units may have changed on the Settings page since the last visit.
    m_poll.RefreshTitles();
}

void TSensorsPage::ActionSnsSaveExecute()
{
    // The page only hands over the poll's chart data. Choosing the file and reporting errors
    // happen in SaveSensorChart.
    SaveSensorChart(m_poll.chart());
}

bool WriteSensorChart(const kvt::SensorChartData &chart, const QString &path)
{
    // Values are written with the locale's decimal point. The result is false when the file cannot
    // be written.
    return kvt::WriteCsvFile(path, chart.CsvLines(kvt::LocaleDecimalPoint()));
}

void SaveSensorChart(const kvt::SensorChartData &chart)
{
    QString path = kvt::FilePicker::current().saveFileName(TSensorsPage::tr("Save"), QString(), QStringLiteral("*.csv"));
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".csv": "run" becomes "run.csv".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    // A failed write is only reported to the user. Nothing is retried.
    if (!WriteSensorChart(chart, path))
        kvt::Notifier::current().error(TSensorsPage::tr("Error opening file!"));
}
