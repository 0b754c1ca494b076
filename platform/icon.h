// The window's icon at every size the windowing system asks for.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// An icon of 'small' and the image files under the resource folder, each read when its size is
// first asked for.
QIcon IconWithResources(const QPixmap& small, const QString& folder);
