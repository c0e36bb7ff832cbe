#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TMipexTerminalPage;
}
namespace kvt {
class MipexTerminalLogic;
}

// The "Mipex Terminal" sub-page of "Debug": sends a command line to an
// infrared sensor module once or periodically and logs the answers.
class TMipexTerminalPage : public QWidget {
    Q_OBJECT
public:
    explicit TMipexTerminalPage(kvt::MipexTerminalLogic &logic, QWidget *parent = nullptr);
    ~TMipexTerminalPage() override;

    Ui::TMipexTerminalPage &UI() { return *ui; }

    void ShowTerminal();
    // "Save": the log into a file chosen in the preset folder.
    void BtTermSaveClick();

private:
    void readInputs();

    std::unique_ptr<Ui::TMipexTerminalPage> ui;
    kvt::MipexTerminalLogic &m_logic;
};
