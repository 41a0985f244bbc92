#pragma once

#include <QMainWindow>

namespace kvz {

// Opens the main window "demirbas" after a login.
void anaPencereyiAc();

} // namespace kvz
