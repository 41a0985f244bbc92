/*
 * Drives a window of type P in tests. It builds P with a null parent and the given callback, and
 * shows it at once. Each accessor looks its control up by object name on every call, so it gives
 * null when the window has no child of that name and type. adlar reads column 0 of l1's top-level
 * items, and sec selects the exact match in l1.
 */
#pragma once
// Drives the users window or the document types window in tests: finds their controls by
// name and reads their list.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace kvz::test {

template <typename P>
struct YonetimSurucusu {
    explicit YonetimSurucusu(std::function<void()> kapaninca = {})
        : p(std::make_unique<P>(nullptr, std::move(kapaninca)))
    {
        p->show();
    }
    QTreeWidget *l1() const { return p->template findChild<QTreeWidget *>(QStringLiteral("l1")); }
    QTreeWidget *l2() const { return p->template findChild<QTreeWidget *>(QStringLiteral("l2")); }
    QLineEdit *grad() const { return p->template findChild<QLineEdit *>(QStringLiteral("grad")); }
    QLineEdit *ack() const { return p->template findChild<QLineEdit *>(QStringLiteral("ack")); }
    QGroupBox *f1() const { return p->template findChild<QGroupBox *>(QStringLiteral("f1")); }
    QGroupBox *f2() const { return p->template findChild<QGroupBox *>(QStringLiteral("f2")); }
    QPushButton *dugme(const char *ad) const { return p->template findChild<QPushButton *>(QString::fromLatin1(ad)); }
    QStringList adlar() const
    {
        QStringList a;
        for (int i = 0; i < l1()->topLevelItemCount(); ++i)
            a << l1()->topLevelItem(i)->text(0);
        return a;
    }
    void sec(const QString &ad) const
    {
        const auto bulunan = l1()->findItems(ad, Qt::MatchExactly);
        // When nothing matches, QVERIFY records the failure and returns from sec alone. The
        // caller's test then goes on with the selection unchanged.
        QVERIFY(!bulunan.isEmpty());
        l1()->setCurrentItem(bulunan.first());
    }
    std::unique_ptr<P> p;
};

} // namespace kvz::test
