#pragma once
// The dialog "Tarayıcı Seç" of the archive window: the scanners found, the one in the
// settings preselected.

#include "archive/tarayici.h"

#include <QString>
#include <QVector>

class QWidget;

namespace kvz {

// Shows the devices (through etkilesim().pencereAc) and gives the SANE name of the one
// chosen with "Seç" (or a double click); empty when the clerk cancelled.
QString tarayiciSecimiSor(QWidget *ust, const QVector<TarayiciCihazi> &cihazlar, const QString &secili);

// The choice could not be written into the settings file (named on the next line): the
// scanner used before stays in use.
inline const QString tarayiciKaydedilemediMetni =
    QStringLiteral("Seçilen Tarayıcı Ayarlara Kaydedilemedi, Önceki Tarayıcı Kullanılacak...");

} // namespace kvz
