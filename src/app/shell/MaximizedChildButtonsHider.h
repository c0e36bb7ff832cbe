#pragma once

#include <QObject>

class QMenuBar;

// A maximised child window puts its minimise, restore and close buttons (and
// its system menu icon) into the frame's menu bar corners. The frame shows
// none of them: they are hidden whenever the menu bar is laid out or drawn.
class MaximizedChildButtonsHider : public QObject {
    Q_OBJECT

public:
    explicit MaximizedChildButtonsHider(QMenuBar *menuBar);

    // Hides the corner widgets now.
    void hideButtons();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenuBar *m_menuBar;
};
