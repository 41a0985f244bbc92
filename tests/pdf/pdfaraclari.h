#pragma once
// What the PDF tests share: the outside checkers (qpdf, poppler), JPEG fixtures made on
// the spot and a reader of the objects of a written file through its xref table.

#include "pdf/zoqpdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace pdftest {

inline QString yaziKlasoru() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Fonts"); }

struct Sonuc {
    int kod = -1;
    QByteArray cikti, hata;
};

inline Sonuc calistir(const QString &program, const QStringList &arg)
{
    QProcess p;
    p.start(program, arg);
    Sonuc s;
    if (!p.waitForFinished(120000))
        return s;
    s.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.cikti = p.readAllStandardOutput();
    s.hata = p.readAllStandardError();
    return s;
}

// qpdf --check: exit 0 and no warning. Gives the complaint, empty when sound.
inline QString qpdfSorunu(const QString &yol)
{
    const Sonuc s = calistir(QStringLiteral("qpdf"), {QStringLiteral("--check"), yol});
    if (s.kod != 0 || s.cikti.contains("WARNING") || s.hata.contains("WARNING"))
        return QStringLiteral("qpdf exit %1\n%2\n%3").arg(s.kod).arg(QString::fromLocal8Bit(s.cikti),
                                                                     QString::fromLocal8Bit(s.hata));
    return QString();
}

#define PDF_SAGLAM(yol)                                                                                               \
    do {                                                                                                               \
        const QString sorun_ = pdftest::qpdfSorunu(yol);                                                               \
        QVERIFY2(sorun_.isEmpty(), qPrintable(sorun_));                                                                \
    } while (0)

inline QString pdfinfo(const QStringList &arg)
{
    const Sonuc s = calistir(QStringLiteral("pdfinfo"), arg);
    return s.kod == 0 ? QString::fromUtf8(s.cikti) : QStringLiteral("ERROR ") + QString::fromUtf8(s.hata);
}

inline QString pdftotext(const QString &yol, const QStringList &ek = {})
{
    const Sonuc s = calistir(QStringLiteral("pdftotext"), QStringList(ek) << QStringLiteral("-enc")
                                                                          << QStringLiteral("UTF-8") << yol
                                                                          << QStringLiteral("-"));
    return QString::fromUtf8(s.cikti);
}

// Renders one page at 72 dpi (one pixel per point).
inline QImage sayfaResmi(const QString &yol, int sayfa, const QString &kok)
{
    calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                          QString::number(sayfa), QStringLiteral("-l"), QString::number(sayfa),
                                          QStringLiteral("-png"), QStringLiteral("-singlefile"), yol, kok});
    return QImage(kok + QStringLiteral(".png"));
}

struct Kelime {
    QString metin;
    double xMin, yMin, xMax, yMax;
};

// Words of page 1 with their boxes, from pdftotext -bbox.
inline QList<Kelime> kelimeler(const QString &yol)
{
    const Sonuc s = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                           yol, QStringLiteral("-")});
    QList<Kelime> l;
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = re.globalMatch(QString::fromUtf8(s.cikti));
    while (it.hasNext()) {
        const auto m = it.next();
        l << Kelime{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble()};
    }
    return l;
}

inline QByteArray oku(const QString &yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The objects of a file by number, each from its xref offset up to its "endobj";
// fails the test when an offset does not point at "N 0 obj".
inline QMap<int, QByteArray> nesneler(const QByteArray &pdf)
{
    QMap<int, QByteArray> m;
    const qsizetype sx = pdf.lastIndexOf("startxref");
    const qsizetype xref = pdf.mid(sx + 9).trimmed().split('\r').first().toLongLong();
    if (pdf.mid(xref, 4) != "xref") {
        qWarning("startxref does not point at xref");
        return m;
    }
    const QList<QByteArray> satirlar = pdf.mid(xref).split('\n');
    const int adet = satirlar.at(1).trimmed().split(' ').at(1).toInt();
    for (int n = 1; n < adet; ++n) {
        const qsizetype konum = satirlar.at(2 + n).left(10).toLongLong();
        const QByteArray bas = QByteArray::number(n) + " 0 obj";
        if (pdf.mid(konum, bas.size()) != bas) {
            qWarning("object %d: xref offset %lld does not point at its header", n, qlonglong(konum));
            return {};
        }
        const qsizetype son = pdf.indexOf("endobj", konum);
        m.insert(n, pdf.mid(konum, son + 6 - konum));
    }
    return m;
}

// The data of a stream object.
inline QByteArray akis(const QByteArray &nesne)
{
    const qsizetype b = nesne.indexOf("stream\r\n") + 8;
    const qsizetype s = nesne.lastIndexOf("endstream");
    return nesne.mid(b, s - b);
}

// A JPEG file of the given size, grey or RGB, with a picture that is not flat, made by
// ImageMagick (keeps Qt's image plugins out of the test process). `ek` adds options such
// as "-interlace JPEG".
inline QString jpegYap(const QString &yol, int w, int h, bool gri = false, const QStringList &ek = {},
                       const QString &zemin = QStringLiteral("white"))
{
    QStringList a{QStringLiteral("-size"), QStringLiteral("%1x%2").arg(w).arg(h), QStringLiteral("xc:") + zemin};
    if (zemin == QLatin1String("white"))
        a << QStringLiteral("-fill") << QStringLiteral("rgb(200,30,30)") << QStringLiteral("-draw")
          << QStringLiteral("rectangle 0,0 %1,%2").arg(w / 2).arg(h / 2) << QStringLiteral("-fill")
          << QStringLiteral("rgb(30,30,200)") << QStringLiteral("-draw")
          << QStringLiteral("rectangle %1,%2 %3,%4").arg(w / 2).arg(h / 2).arg(w - 1).arg(h - 1);
    if (gri)
        a << QStringLiteral("-type") << QStringLiteral("Grayscale");
    a << ek << QStringLiteral("-quality") << QStringLiteral("90") << yol;
    const Sonuc s = calistir(QStringLiteral("convert"), a);
    if (s.kod != 0)
        qWarning("convert: %s", s.hata.constData());
    return yol;
}

// A new writer with the build's font folder and unit points.
inline void hazirla(kvz::zoqPDF &pdf, const QString &dosya)
{
    pdf.PDFLoadAfm(yaziKlasoru());
    pdf.PDFSetUnit(0);
    pdf.PDFFileName(dosya);
}

// Writes a document in points: PDFBeginDoc, `ciz`, PDFEndPage unless `ciz` ends its
// pages itself, PDFEndDoc. Gives the file's bytes.
inline QByteArray belgeYaz(const QString &dosya, const std::function<void(kvz::zoqPDF &)> &ciz, bool sayfayiBitir = true)
{
    kvz::zoqPDF pdf;
    hazirla(pdf, dosya);
    pdf.PDFBeginDoc();
    ciz(pdf);
    if (sayfayiBitir)
        pdf.PDFEndPage();
    pdf.PDFEndDoc();
    return oku(dosya);
}

// The content of page 1 of such a document on an A4 portrait page of 595 x 842 points.
inline QByteArray ilkSayfa(const QString &dosya, const std::function<void(kvz::zoqPDF &)> &ciz)
{
    return akis(nesneler(belgeYaz(dosya, [&](kvz::zoqPDF &pdf) {
                             pdf.PDFOrientation(1);
                             ciz(pdf);
                         })).value(2));
}

} // namespace pdftest
