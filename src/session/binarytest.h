#pragma once
// The developer's test window "Form1": one button that gives the database account 'kvz'
// the password of the settings ([binarytest] sifre in baglanti.kvz). Only the main
// window's hidden button opens it; it is not modal.

#include <QWidget>

class QPushButton;

namespace kvz {

class binarytest : public QWidget {
    Q_OBJECT
public:
    // The window, made when missing, shown without waiting.
    static binarytest *goster();

    QPushButton *Command1() const { return m_command1; }
    // Runs the statement on the main connection; a failure is reported, the window stays.
    void parolaDegistir();

private:
    binarytest();

    QPushButton *m_command1 = nullptr;
};

} // namespace kvz
