// The window's icon at every size the windowing system asks for.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// An icon of 'small' and the PNG files of the icon 'name' in the icon theme folders, laid out as
// "48x48/apps/name.png", the first folder that has any; each read when its size is first asked for.
QIcon IconWithThemeFiles(const QPixmap& small, const QString& name, const QStringList& folders);
