// How screen readers see the window: the roles and states they go by, an image control's cells as
// parts of their own, and notices of what changed without a key.
#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Before announcements, a notice is a hidden notification shown, its text the label inside it. A
// screen reader speaks a notification's labels and shows them on a braille display, and in the
// status bar it says no role word before them. Each notice is an object of its own, which keeps
// its text while a screen reader may still be about to read it, a moment or seconds later on a
// busy machine: a later notice never changes what an earlier one says.
const char* const noticeName = "pitaroNotice";
constexpr int noticeLifetimeMilliseconds = 10000;
#endif

// One cell of a grid: named as its owner names it, focused while it is the owner's cursor cell
// and the owner has the focus.
class CellAccessible : public QAccessibleInterface {
public:
    CellAccessible(QWidget* owner, int index) : owner_(owner), index_(index) {}

    bool isValid() const override { return owner_ && index_ < int(Grid().Cells().names.size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? Grid().Cells().names[std::size_t(index_)] : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QRect cell = Grid().CellRect(index_);
        return QRect(owner_->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.focused = owner_->hasFocus() && Grid().Cells().cursor == index_;
        return state;
    }

private:
    const CellGrid& Grid() const { return *dynamic_cast<const CellGrid*>(owner_.data()); }

    QPointer<QWidget> owner_;
    int index_;
};

// Plain widgets and frames of ours, seen as what they are to the player. What a widget is gets
// decided whenever a screen reader asks, not once when Qt first asks: that can be while the widget
// is still being built, before it knows.
class WidgetAccessible : public QAccessibleWidget {
public:
    explicit WidgetAccessible(QWidget* widget) : QAccessibleWidget(widget) {}
    ~WidgetAccessible() override
    {
        for (QAccessible::Id id : cells_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override
    {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (Notice())
            return QAccessible::Notification;
#endif
        // The top-level window is a frame, which screen readers take for the active window while it
        // has the focus; Qt would expose it as a filler. A frame of ours is a panel, which Qt would
        // expose as a frame too.
        if (widget()->isWindow())
            return QAccessible::Window;
        return QByteArray(widget()->metaObject()->className()) == "QFrame" ? QAccessible::Pane : QAccessible::Client;
    }

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // A notice says only what its label says.
    QString text(QAccessible::Text kind) const override
    {
        return Notice() ? QString() : QAccessibleWidget::text(kind);
    }
#endif

    // A grid's parts are its cells, made when first asked for; they go with it.
    int childCount() const override
    {
        const CellGrid* grid = Grid();
        return grid ? int(grid->Cells().names.size()) : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override
    {
        if (!Grid())
            return QAccessibleWidget::child(index);
        if (index < 0 || index >= childCount())
            return nullptr;
        if (cells_.size() <= std::size_t(index))
            cells_.resize(std::size_t(index) + 1, 0);
        QAccessible::Id& id = cells_[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new CellAccessible(widget(), index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!Grid())
            return QAccessibleWidget::indexOfChild(child);
        for (std::size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i] && QAccessible::accessibleInterface(cells_[i]) == child)
                return int(i);
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const CellGrid* grid = Grid();
        if (!grid)
            return QAccessibleWidget::childAt(x, y);
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (grid->CellRect(i).contains(at))
                return child(i);
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const CellGrid* grid = Grid();
        if (!grid)
            return QAccessibleWidget::focusChild();
        const int cursor = grid->Cells().cursor;
        return widget()->hasFocus() && cursor >= 0 ? child(cursor) : nullptr;
    }

private:
    const CellGrid* Grid() const { return dynamic_cast<const CellGrid*>(widget()); }
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    bool Notice() const { return widget()->objectName() == noticeName; }
#endif

    mutable std::vector<QAccessible::Id> cells_;
};

// A label, named by its accessible name where it has one, which is what a screen reader says, and
// giving its text as it is shown through the text interface, which is what is read back exactly.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Shown();
        return QAccessibleWidget::text(kind);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override { return Shown().mid(startOffset, endOffset - startOffset); }
    int characterCount() const override { return int(Shown().size()); }
    // Nothing of a label is selected or has a caret, and its characters have no places of their own.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object)
{
    // Only where the class itself is a plain widget or frame, the kinds our windows, panels and
    // image controls are built on, or a label; every other class keeps Qt's own.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || className != widget->metaObject()->className())
        return nullptr;
    if (className == "QLabel")
        return new LabelAccessible(widget);
    if (className != "QWidget" && className != "QFrame")
        return nullptr;
    return new WidgetAccessible(widget);
}

}  // namespace

void ExposeAccessibly()
{
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    (void)installed;
}

bool ScreenReaderRunning() { return QAccessible::isActive(); }

// Qt 6.4 tells such a change without the new text, and clients then read it afresh where they
// read it, but a screen reader keeps the braille line it made of the focused cell: that cell is
// also told that its text changed, which has Orca show the line afresh and say nothing. Later Qt
// sends the text along, and a screen reader then shows and says the focused cell's new name.
void TellNamesChanged(QWidget& owner, const std::vector<int>& cells)
{
    if (!QAccessible::isActive())
        return;
    for (int index : cells) {
        QAccessibleEvent changed(&owner, QAccessible::NameChanged);
        changed.setChild(index);
        QAccessible::updateAccessibility(&changed);
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    const auto* grid = dynamic_cast<const CellGrid*>(&owner);
    const int focused = owner.hasFocus() && grid ? grid->Cells().cursor : -1;
    if (std::ranges::find(cells, focused) != cells.end()) {
        QAccessibleTextSelectionEvent reread(&owner, 0, 0);
        reread.setChild(focused);
        QAccessible::updateAccessibility(&reread);
    }
#endif
}

bool FocusedRenamesSpoken() { return QT_VERSION >= QT_VERSION_CHECK(6, 8, 0); }

void FocusCell(QWidget& owner, int index)
{
    if (!QAccessible::isActive() || !owner.hasFocus() || index < 0)
        return;
    QAccessibleEvent focus(&owner, QAccessible::Focus);
    focus.setChild(index);
    QAccessible::updateAccessibility(&focus);
}

void Notify(QWidget& window, const QString& text)
{
    if (!QAccessible::isActive() || !window.isActiveWindow())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&window, text);
    QAccessible::updateAccessibility(&announcement);
#else
    auto* statusBar = window.findChild<QStatusBar*>();
    auto* notice = new QWidget(statusBar ? static_cast<QWidget*>(statusBar) : &window);
    notice->setObjectName(noticeName);
    new QLabel(text, notice);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QTimer::singleShot(noticeLifetimeMilliseconds, notice, &QObject::deleteLater);
#endif
}
