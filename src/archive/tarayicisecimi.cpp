/*
 * Builds the "Tarayıcı Seç" dialog from a device list and returns the SANE name of the chosen row.
 * Each row shows the description with the name in brackets and keeps the name as its data. The row
 * matching the current setting is preselected, otherwise the first row. The dialog is shown
 * through etkilesim().pencereAc.
 */
#include "tarayicisecimi.h"

#include "session/etkilesim.h"
#include "session/gorunum.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QListWidget>
#include <QVBoxLayout>

namespace kvz {

QString tarayiciSecimiSor(QWidget *ust, const QVector<TarayiciCihazi> &cihazlar, const QString &secili)
{
    QDialog d(ust, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d.setObjectName(QStringLiteral("tarayicisec"));
    d.setWindowTitle(QStringLiteral("Tarayıcı Seç"));
    auto *duzen = new QVBoxLayout(&d);
    auto *liste = new QListWidget(&d);
    liste->setObjectName(QStringLiteral("cihazlar"));
    for (const TarayiciCihazi &c : cihazlar) {
        auto *o = new QListWidgetItem(QIcon::fromTheme(QStringLiteral("scanner")),
                                      c.aciklama + QStringLiteral("  [") + c.ad + u']', liste);
        // The name stored under UserRole is what the function returns, not the displayed text.
        o->setData(Qt::UserRole, c.ad);
        if (c.ad == secili)
            liste->setCurrentItem(o);
    }
    // When no row matches `secili`, the first row is chosen. With an empty list this selects
    // nothing, so currentItem stays null and the function returns an empty name even after "Seç".
    if (!liste->currentItem())
        liste->setCurrentRow(0);
    duzen->addWidget(liste);
    auto *dugmeler = new QDialogButtonBox(&d);
    dugmeler->addButton(QStringLiteral("Seç"), QDialogButtonBox::AcceptRole);
    dugmeler->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    duzen->addWidget(dugmeler);
    QObject::connect(dugmeler, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(dugmeler, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // A double click makes that row current before accepting, so it is the row returned.
    QObject::connect(liste, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    d.resize(tw(6000), tw(3000));
    if (etkilesim().pencereAc(d) != QDialog::Accepted || !liste->currentItem())
        return QString();
    return liste->currentItem()->data(Qt::UserRole).toString();
}

} // namespace kvz
