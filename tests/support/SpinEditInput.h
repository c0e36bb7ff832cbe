#pragma once

// Typing into a window's numeric inputs as a user would.
#include "widgets/TFSpinEdit.h"

#include <QLineEdit>
#include <QTest>

// Replaces the input's text as a user would and ends the edit.
inline void typeInto(TFSpinEdit *edit, const QString &text)
{
    QLineEdit *line = edit->findChild<QLineEdit *>();
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The text the input shows.
inline QString shownText(TFSpinEdit *edit) { return edit->findChild<QLineEdit *>()->text(); }
