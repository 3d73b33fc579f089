// The application template's About box and main dialog.
#include "app/dialogs/QV72toWZ56Dlg.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt/TDialog.h"

namespace {

// The id becomes the object name, so a button can be looked up by its number, such as "1" for OK.
// The parent owns the button and deletes it.
QPushButton* Button(QWidget* parent, const char* text, int id) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::number(id));
    return button;
}

}  // namespace

QIcon ProgramIcon() {
    // The program ships no icon files: the icon is drawn, "QV" on the
    // suite's blue.
    QIcon icon;
    // Radius and font grow with the size, so the drawing keeps its proportions: at 48 pixels the
    // corner radius is 8 and the letters are 24 pixels high.
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new QPixmap has undefined content; without this fill the corners outside the rounded
        // square would show it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x1f, 0x4e, 0x9a));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        QFont font = TDialogFont();
        font.setBold(true);
        font.setPixelSize(size / 2);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("QV"));
        // Painting has to end before the icon takes the pixmap, which must not be copied while a
        // painter is active on it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("CAboutDlg");
    setWindowTitle(QString::fromUtf8("QV72toWZ56のﾊﾞｰｼﾞｮﾝ情報"));
    setFont(TDialogFont());
    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName("ProgramIcon");
    iconLabel->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* text = new QLabel(QString::fromUtf8("QV72toWZ56 Version 1.0"), this);
    text->setObjectName("VersionText");
    QPushButton* ok = Button(this, "OK", 1);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* grid = new QGridLayout(this);
    grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(text, 0, 1, Qt::AlignVCenter);
    grid->addWidget(ok, 0, 2, Qt::AlignTop);
    setModal(true);
}

// The menu is a child of the dialog and is deleted with it.
CQV72toWZ56Dlg::CQV72toWZ56Dlg(QWidget* parent) : QDialog(parent), m_systemMenu(new QMenu(this)) {
    setObjectName("CQV72toWZ56Dlg");
    setWindowTitle(QStringLiteral("QV72toWZ56"));
    setFont(TDialogFont());
    QPushButton* ok = Button(this, "OK", 1);
    QPushButton* cancel = Button(this, "ｷｬﾝｾﾙ", 2);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    // This stretch pushes the button column to the right edge, and the one inside the column keeps
    // the buttons at the top.
    layout->addStretch();
    layout->addLayout(buttons);
    resize(320, 200);

    // What opening the dialog does: the About item on the system menu, and
    // the program's icon as its large and small icon.
    m_systemMenu->setObjectName("SystemMenu");
    connect(m_systemMenu->addAction(QString::fromUtf8("閉じる(&C)")), &QAction::triggered, this, &QDialog::reject);
    m_systemMenu->addSeparator();
    QAction* about = m_systemMenu->addAction(QString::fromUtf8("QV72toWZ56 のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    about->setData(static_cast<unsigned>(IDM_ABOUTBOX));
    // The menu item goes through OnSysCommand, so the id is handled in one place.
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    setWindowIcon(ProgramIcon());
}

void CQV72toWZ56Dlg::OnSysCommand(unsigned id) {
    // Windows uses the low four bits of a system command internally, so they are masked off before
    // comparing: 0x0123 counts as 0x0120. Other commands are ignored.
    if ((id & 0xFFF0) != IDM_ABOUTBOX) return;
    CAboutDlg about(this);
    about.DoModal();
}

void CQV72toWZ56Dlg::contextMenuEvent(QContextMenuEvent* event) { m_systemMenu->popup(event->globalPos()); }

void CQV72toWZ56Dlg::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be exactly Alt; Ctrl+Alt+Space and other keys go on to QDialog, which
    // handles Enter and Esc.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::AltModifier) {
        m_systemMenu->popup(mapToGlobal(QPoint(0, 0)));
        return;
    }
    QDialog::keyPressEvent(event);
}

void CQV72toWZ56Dlg::paintEvent(QPaintEvent* event) {
    if (!isMinimized()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPixmap pixmap = windowIcon().pixmap(32, 32);
    // The pixmap's real size is used because QIcon may return a smaller one than requested. Adding
    // 1 rounds an odd remainder up: width 101 with a 32-pixel icon gives x = 35.
    painter.drawPixmap((width() - pixmap.width() + 1) / 2, (height() - pixmap.height() + 1) / 2, pixmap);
}
