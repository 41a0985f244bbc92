#pragma once
// A horizontal header with two rows: band captions on top, column captions below. Each
// band cell spans the shown sections of its band that stand next to each other, so the
// bands follow column moves, resizes and hiding.

#include <QHeaderView>
#include <QList>
#include <QStringList>

namespace kvz {

class BantBasligi : public QHeaderView {
    Q_OBJECT
public:
    explicit BantBasligi(QWidget *ust = nullptr);

    // Band captions, and the band of every logical section (-1: none).
    void bantlariAyarla(const QStringList &bantlar, const QList<int> &bolumBantlari);
    QStringList bantlar() const { return m_bantlar; }
    int bolumBandi(int mantiksal) const;

    // One band cell: the band and the visual range of shown sections it covers.
    struct BantHucresi {
        int bant;
        int ilkGorsel;
        int sonGorsel;
    };
    // Band cells from left to right over the shown sections.
    QList<BantHucresi> bantHucreleri() const;
    int bantYuksekligi() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *olay) override;
    void paintSection(QPainter *boyaci, const QRect &dortgen, int mantiksal) const override;
    void mousePressEvent(QMouseEvent *olay) override;
    void mouseReleaseEvent(QMouseEvent *olay) override;
    void mouseDoubleClickEvent(QMouseEvent *olay) override;
    void mouseMoveEvent(QMouseEvent *olay) override;

private:
    bool bantSatirinda(const QPoint &nokta) const;
    void bantHucresiniCiz(QPainter *boyaci, const QRect &dortgen, const QString &metin) const;

    QStringList m_bantlar;
    QList<int> m_bolumBantlari;
    bool m_bantaBasildi = false;
};

} // namespace kvz
