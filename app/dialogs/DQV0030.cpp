// The data-state confirmation before a data is opened or overwritten.
#include "app/dialogs/DQV0030.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "foundation/QVFunc.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/qt/TDControls.h"

namespace {

// Indexed by the status number, so the range check in SetInitData has to change along with the
// number of names.
const char* const kStatusNames[] = {"未設定", "作成完了", "作成完了(電子変換済)", "作成完了(印刷済)"};
constexpr const char* kTemplateText = "スタティック";

template <class W>
W* Control(W* widget, int id) {
    CTDialog::SetControlId(widget, id);
    return widget;
}

}  // namespace

// The controls belong to Qt through their parents. The texts given here are mere fillers; the
// window title, message, state and flags get their real contents when the dialog opens.
CDQV0030::CDQV0030(QWidget* parent)
    : CQVComDialog(139, parent),
      m_icon(Control(new QLabel(ClientArea()), IDC_ICON)),
      m_text(Control(new CTDLimitEdit(ClientArea()), IDC_TEXT)),
      m_message(Control(new QLabel(kTemplateText, ClientArea()), IDC_MESSAGE)),
      m_state(Control(new QLabel(kTemplateText, ClientArea()), IDC_STATUS)),
      m_ok(Control(new QPushButton("OK", ClientArea()), IDC_OK)),
      m_cancel(Control(new QPushButton("キャンセル", ClientArea()), IDC_CANCEL)),
      m_flagsLabel(Control(new QLabel("属性", ClientArea()), IDC_FLAGS_LABEL)),
      m_flags(Control(new QLabel(kTemplateText, ClientArea()), IDC_FLAGS)) {
    setObjectName("CDQV0030");
    // Enter accepts the dialog without a move of the focus.
    m_ok->setDefault(true);
    m_message->setWordWrap(false);

    auto* grid = new QGridLayout;
    grid->addWidget(m_icon, 0, 0, Qt::AlignTop);
    grid->addWidget(m_message, 0, 1, 1, 2);
    grid->addWidget(new QLabel("状態", ClientArea()), 1, 1);
    grid->addWidget(m_state, 1, 2);
    grid->addWidget(new QLabel("コメント", ClientArea()), 2, 1);
    grid->addWidget(m_text, 2, 2);
    grid->addWidget(m_flagsLabel, 3, 1);
    grid->addWidget(m_flags, 3, 2);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(ClientArea());
    // Ties the window to the size its contents ask for, so the user cannot resize it and it
    // follows the row that SetInitData shows or hides.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    QObject::connect(m_ok, &QPushButton::clicked, this, [this] { Guard([this] { OnClickedOk(); }); });
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] { Guard([this] { OnClickedCancel(); }); });
}

CDQV0030::~CDQV0030() = default;

// Has to be called before DoModal, since the texts are built from these values once, on opening.
void CDQV0030::SetDataStatus(const DATASTATUS& status, int mode) {
    m_status = status;
    m_nMode = mode;
}

int CDQV0030::OnInitDialog() {
    QV_TRY
    CQVComDialog::OnInitDialog();
    DisableFullMoveMode(GetSystemDisableFullMoveMode());
    SetFunction();
    SetEditStyle();
    // Comes last because it ends by fitting the window to its contents, after the icon and the
    // edit have been set up.
    SetInitData();
    return 1;
    QV_CATCH("OnInitDialog")
}

// There is nothing to check or store here, so OK is accepted at once.
int CDQV0030::NotifyOkEvent() { return 1; }

void CDQV0030::SetFunction() {
    QV_TRY
    SetFuncBtn(platform::VK_ESCAPE, "ｷｬﾝｾﾙ", 0);
    GetFuncBar()->hide();  // Esc stays assigned
    QV_CATCH("SetFunction")
}

void CDQV0030::SetEditStyle() {
    QV_TRY
    std::string title;
    GetProgramTitle(title, 0);
    setWindowTitle(QString::fromStdString(title));
    m_icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    m_text->LimitText(255);
    // The comment can be read and copied but not changed, and nothing is read back from it.
    m_text->setReadOnly(true);
    QV_CATCH("SetEditStyle")
}

void CDQV0030::SetInitData() {
    // Mode 0 asks about opening the chosen data; every other value asks about overwriting the data
    // now open.
    QV_TRY
    m_message->setText(m_nMode == 0 ? "選択されたデータは以下の状態にあります。\nデータを開きます。よろしいですか？"
                                    : "現在開かれているデータは以下の状態にあります。\nデータを上書き保存します。よろしいですか？");
    if (m_status.nStatus >= 0 && m_status.nStatus <= 3) m_state->setText(kStatusNames[m_status.nStatus]);
    m_text->SetWindowText(m_status.strText);
    // Puts the cursor at the start so that a comment longer than the field shows its beginning.
    m_text->setCursorPosition(0);
    const bool carried = m_status.nCarryingOut == 1, readOnly = m_status.nReadOnly == 1;
    if (carried || readOnly) {
        // Both flags at 1 give "持ち出し中、読み取り専用"; one alone gives its own word. Only the value 1
        // counts as set.
        m_flags->setText(carried && readOnly ? "持ち出し中、読み取り専用" : carried ? "持ち出し中" : "読み取り専用");
        m_flagsLabel->show();
        m_flags->show();
    } else {
        // Without the row the dialog closes up under the text.
        m_flagsLabel->hide();
        m_flags->hide();
    }
    // Must follow the choice above, because the height depends on whether the flags row is
    // visible.
    adjustSize();
    QV_CATCH("SetInitData")
}

void CDQV0030::OnClickedOk() {
    if (NotifyOkEvent() == 1) EndDialog(platform::IDOK);
}

void CDQV0030::OnClickedCancel() { EndDialog(platform::IDCANCEL); }

// Builds a new dialog for each question, so no state is left over from the last one. The caller
// gets IDOK from the OK button and IDCANCEL from the cancel button.
int CQtDataStatusConfirmation::Confirm(const DATASTATUS& status, int mode) {
    CDQV0030 dialog(nullptr);
    dialog.SetDataStatus(status, mode);
    return dialog.DoModal();
}
