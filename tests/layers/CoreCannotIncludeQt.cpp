// SPDX-License-Identifier: GPL-3.0-or-later
// The core is Qt-free: it does not even see Qt's headers.
#include "data/settings.h"

#include <QString>
