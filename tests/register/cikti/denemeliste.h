#pragma once
// Lists for the output tests, and running Debian's own Python on what the output wrote.

#include "register/cikti/listekaynagi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringList>
#include <QtTest>

#include <functional>

namespace kvz::test {

class DenemeListe : public ListeKaynagi {
public:
    struct Sutun {
        QString baslik;
        int bant;
        QString bantBasligi;
        int genislik;
    };
    QList<Sutun> sutunlar;
    QList<QStringList> satirlar;
    // When set, the list has `uretilenSatir` rows made up by this function instead.
    std::function<QString(qsizetype, int)> uret;
    qsizetype uretilenSatir = 0;

    int sutunSayisi() const override { return int(sutunlar.size()); }
    QString sutunBasligi(int s) const override { return sutunlar.at(s).baslik; }
    int bantNo(int s) const override { return sutunlar.at(s).bant; }
    QString bantBasligi(int s) const override { return sutunlar.at(s).bantBasligi; }
    int sutunGenisligi(int s) const override { return sutunlar.at(s).genislik; }
    qsizetype satirSayisi() const override { return uret ? uretilenSatir : satirlar.size(); }
    QString hucre(qsizetype r, int s) const override { return uret ? uret(r, s) : satirlar.at(r).value(s); }

    // The cells as a sheet shows them: the band row (a band's title in its first column),
    // the caption row, then the rows.
    QList<QStringList> hucreler(qsizetype ilk = 0, qsizetype son = -1) const
    {
        QList<QStringList> t;
        QStringList bant, baslik;
        for (int s = 0; s < sutunSayisi(); ++s) {
            bant << ((s == 0 || bantNo(s) != bantNo(s - 1)) ? bantBasligi(s) : QString());
            baslik << sutunBasligi(s);
        }
        t << bant << baslik;
        if (son < 0)
            son = satirSayisi();
        for (qsizetype r = ilk; r < son; ++r) {
            QStringList satir;
            for (int s = 0; s < sutunSayisi(); ++s)
                satir << hucre(r, s);
            t << satir;
        }
        return t;
    }
};

// Columns in shown order: two under "Evrak Bilgileri", one under "Geliş", one alone,
// so bands both span and stand alone.
inline DenemeListe ornekListe()
{
    DenemeListe l;
    l.sutunlar = {
        {QStringLiteral("Kayıt No"), 1, QStringLiteral("Evrak Bilgileri"), 70},
        {QStringLiteral("Evrak No"), 1, QStringLiteral("Evrak Bilgileri"), 90},
        {QStringLiteral("Geldiği Yer"), 2, QStringLiteral("Geliş"), 160},
        {QStringLiteral("Açıklama"), 3, QStringLiteral("Diğer & <Özel>"), 200},
    };
    QString uzunTurkce, uzunLatin;
    for (int i = 0; i < 700; ++i)
        uzunTurkce += QStringLiteral("Şığ İçöü %1 ").arg(i); // well past one record of UTF-16
    for (int i = 0; i < 1500; ++i)
        uzunLatin += QStringLiteral("abc def %1 ").arg(i);
    l.satirlar = {
        {QStringLiteral("1"), QStringLiteral("ĞÜŞİÖÇ-ğüşıöç"), QStringLiteral("İSTANBUL Valiliği"), QStringLiteral("Ödeme €100 © ™ ½")},
        {QStringLiteral("2"), QString(), QStringLiteral("<b>Kalın</b> & \"tırnak\" 'tek'"), QStringLiteral("iki\nsatır")},
        {QStringLiteral("3"), QStringLiteral("漢字 😀 emoji"), uzunTurkce, uzunLatin},
        {QStringLiteral("4"), QStringLiteral("  boşluklu  "), QStringLiteral("\tsekme"), QStringLiteral("son")},
    };
    return l;
}

// Runs a Python program with Debian's own interpreter on one file and gives its JSON
// output.
inline QJsonDocument pythonCalistir(const QString &program, const QString &dosya)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), program, dosya});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        qWarning().noquote() << p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput());
}

inline QList<QStringList> metinTablosu(const QJsonArray &satirlar)
{
    QList<QStringList> t;
    for (const QJsonValue &satir : satirlar) {
        QStringList l;
        for (const QJsonValue &h : satir.toArray())
            l << h.toString();
        t << l;
    }
    return t;
}

} // namespace kvz::test
