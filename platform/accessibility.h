// How screen readers see the platform's widgets: roles, a grid of named cells, focus and notices.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

// What a widget shows screen readers as its parts: cells, each with a name, one of them the cursor
// (-1: none).
struct AccessibleCells {
    std::vector<QString> names;
    int cursor = -1;
};

class CellGrid {
public:
    virtual ~CellGrid() = default;
    virtual const AccessibleCells& Cells() const = 0;
    // The cell's area in the widget's own coordinates.
    virtual QRect CellRect(int index) const = 0;
};

// Makes screen readers see our widgets as what they are: the window as the frame that is active
// while it has the focus, panels as panels, and a CellGrid widget's cells as its parts.
void ExposeAccessibly();
// Whether accessibility is on: a screen reader, or other assistive technology, has turned it on on
// the session's accessibility bus (or the environment forces it on, as tests do).
bool ScreenReaderRunning();
// Tells screen readers that these cells of a CellGrid widget have new names.
void TellNamesChanged(QWidget& owner, const std::vector<int>& cells);
// Whether screen readers get a cell's new name with the change, and so say the focused cell's new
// name of their own accord.
bool FocusedRenamesSpoken();
// Tells a screen reader that this cell of a CellGrid widget has the focus, while the widget has it.
void FocusCell(QWidget& owner, int index);
// Tells a screen reader 'text' as a notice from the window, while it is the active window.
void Notify(QWidget& window, const QString& text);
