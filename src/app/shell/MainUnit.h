#pragma once

#include "shell/ShellEnvironment.h"
#include "shell/WindowArrangement.h"

#include <QMainWindow>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
namespace kvt::history {
class HistoryRecorder;
}

namespace Ui {
class TMainForm;
}

// The program's frame: a multiple-document window holding the discovery,
// device, log viewer, calibration and preset windows. Creating it prepares
// the shared program state (kvt::SoftStatus()) and restores its placement;
// closing it saves the placement.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Opens a chosen datalog file in a new log viewer.
    using TDatalogOpener = std::function<void(const QString &path)>;
    // Starts program with arguments detached; false when it could not start.
    using TRestarter = std::function<bool(const QString &program, const QStringList &arguments)>;
    // Opens (or brings to the front) the History window.
    using THistoryOpener = std::function<void()>;

    static constexpr char kPlacementName[] = "MainForm";
    static constexpr QSize kDesignClientSize{896, 477};

    explicit TMainForm(const kvt::TShellEnvironment &environment, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The main form that holds widget (any widget inside a child window).
    static TMainForm *of(const QWidget *widget);

    // Child windows. Children are kept in creation order, which is the order
    // the Window menu arranges them in.
    QMdiArea *mdiArea() const;
    QMdiSubWindow *addChildWindow(QWidget *widget, kvt::TChildKind kind = kvt::TChildKind::Other);
    void setChildKind(QMdiSubWindow *child, kvt::TChildKind kind);
    static kvt::TChildKind childKind(const QMdiSubWindow *child);
    QList<QMdiSubWindow *> childWindows() const;
    QMdiSubWindow *discoveryWindow() const;
    // The size Cascade gives every child but the calibration window; until it
    // is set Cascade keeps the children's sizes.
    void setDeviceWindowDesignSize(QSize size);

    // File > Open and a click on the empty frame call the opener with the
    // chosen file; both do nothing (Open is disabled) until one is set.
    void setDatalogOpener(TDatalogOpener opener);
    // Opens path with the registered opener (a finished download, for
    // instance); false when no opener is set.
    bool OpenDatalog(const QString &path);

    // The instrument history: the database the program records into (KVT_DB,
    // else the configuration's Database=, else the per-user file) and its
    // recorder, started with this window and stopped when it closes.
    QString historyDatabaseUrl() const { return m_historyUrl; }
    kvt::history::HistoryRecorder *historyRecorder() const { return m_historyRecorder; }
    // File > History calls the opener; disabled until one is set.
    void setHistoryOpener(THistoryOpener opener);
    void ActionHistoryExecute();

    // Language switch: stores the choice and restarts the program with these
    // arguments (default: the ones it was started with).
    void setProgramArguments(const QStringList &arguments);
    void setRestarter(TRestarter restarter);
    // "ENU", "PLK" or "RUS". Closes the child windows, starts the program
    // again and closes this one. False when the choice could not be stored, a
    // child window refused to close or the program could not be started again
    // (this instance then keeps running).
    bool SetLanguage(const QString &code);

    // The Window menu, also callable directly.
    void ActionCascadeExecute();
    void ActionTileHorizontallyExecute();
    void ActionMinimizeAllExecute();
    void ActionArrangeExecute();
    void ActionOpenExecute();
    void ActionExitExecute();
    // Help > About: the program, its version and the libraries it runs on.
    void ActionAboutExecute();
    static QString AboutText();

    // Shows the window as it was placed last time; without a stored
    // placement (the first start) maximised on its screen.
    void ShowAtStartup();

    // Placement in the per-user store; false without a usable store.
    bool SavePlacement();
    bool RestorePlacement();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyAccessLevel();
    void ApplyArrangement(const kvt::WindowArrangement::TArrangement &arrangement,
                          const QList<QMdiSubWindow *> &children);
    std::vector<kvt::TChildKind> childKinds(const QList<QMdiSubWindow *> &children) const;
    int activeChildIndex(const QList<QMdiSubWindow *> &children) const;
    bool closeChildWindows();
    void StartHistory();
    void ShowHistoryUnavailable(const QString &text);
    void StopHistory();

    std::unique_ptr<Ui::TMainForm> ui;
    kvt::TShellEnvironment m_environment;
    TDatalogOpener m_datalogOpener;
    TRestarter m_restarter;
    QStringList m_programArguments;
    std::optional<kvt::WindowArrangement::TSize> m_deviceDesignSize;
    bool m_emptyFramePressed = false;
    bool m_placementRestored = false;
    kvt::history::HistoryRecorder *m_historyRecorder = nullptr;
    QString m_historyUrl;
    THistoryOpener m_historyOpener;
    QLabel *m_historyStatus = nullptr;
};
