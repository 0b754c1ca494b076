// What the platform's sources share about the Qt widget behind each control: the handle, the layout
// of aligned children, and texts.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

struct ControlWidget {
    QPointer<QWidget> widget;
};

std::unique_ptr<ControlWidget> Wrap(QWidget* widget);

// Where a child goes when its parent lays out its aligned children.
enum class Placement { Free, Top, Bottom, Client };
void SetPlacement(QWidget& child, Placement placement);
// Lays out aligned children the way the window expects: top strips from the top down, bottom
// strips from the bottom up, and the client control in what is left.
void ArrangeChildren(QWidget& parent);

// A widget that lays out its aligned children whenever it changes size.
template <class Base>
class Container : public Base {
public:
    using Base::Base;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Base::resizeEvent(event);
        ArrangeChildren(*this);
    }
};

QString ToQString(const std::string& text);
std::string ToStdString(const QString& text);
