#pragma once
// Base of the program's own modal dialogs: a table of the dialog's messages
// by key, the record of the function keys it registered (with a saved copy of
// their attributes), the keyboard modes kept in the product settings, helpers
// for the texts and widths of controls, and the error trail of the dialog's
// most derived class.
//
// A derived dialog builds its controls in its constructor (in ClientArea(),
// each named by its control id), and in its OnInitDialog runs this class's
// OnInitDialog, sets its keyboard modes and calls the hooks it needs.
#include <cstdint>
#include <map>
#include <string>

#include "foundation/ComObject.h"
#include "platform/ui/qt/TDialog.h"

struct QVMESSAGEDATA {
    std::string strKey;
    std::string strMessage;
    uint32_t nStyle = 0;  // message-box style: 0x30 warning, 0x40 information, 0x41 information with Cancel
};

struct QVFUNCKEYDATA {
    int32_t nKey = 0;
    int32_t nAttribute = 1;  // 1 enabled, 0 disabled
    std::string strName;
};

class CQVComDialog : public CTDialog {
    QV_DECLARE_CLASS(CQVComDialog, CTDialog)
public:
    CQVComDialog(int resourceId, QWidget* parent);
    ~CQVComDialog() override;

    // The base's set-up only; answers 1. The hooks are the derived dialog's to call.
    int OnInitDialog() override;

    // Hooks; each does nothing here.
    virtual void SetFunction();       // function keys and the bar
    virtual void SetEditStyle();      // limits, columns, date controls
    virtual void SetDisplayMessage();  // AddMessage calls
    virtual void SetInitData();       // first data of the controls
    virtual void SetExtraData();      // spare; nothing calls it

    // Registers a message; a key registered before raises
    // "処理メッセージが重複しています。" and keeps the first.
    void AddMessage(const std::string& key, const std::string& text, uint32_t style);
    // Shows the message titled with the program title, owned by `owner`, else
    // by the active window; a key never registered shows
    // "プログラムのエラーが発生しました。" as a plain OK box owned by this dialog.
    // The box's result.
    int DisplayMessage(const std::string& key, QWidget* owner);

    // Function keys: registration (1 on success) records the key in the
    // current and the saved record. A failure inside shows the error box.
    int SetFuncBtn(int key, const std::string& name, int option);
    // The view library's answer; 0 changes nothing. A key the view library
    // took but this record lacks raises "ファンクションキーが未登録です。".
    int ChangeAttribute(int key, int attribute);
    void ChangeAttributeAll(int attribute);
    int ChangeFuncName(int key, const std::string& name);
    // The current name, and the name given at registration; "" for a key not
    // registered.
    std::string GerFucnName(int key);
    std::string GetFuncNameDef(int key);
    // Saves the current attributes; a second save before a restore raises
    // "ファンクションキーが元に戻されていません。". Restoring without a saved
    // copy does nothing.
    void SaveFuctionAttribute();
    void RestoreFunctionAttribute();
    bool IsFunctionAttributeSaved() const { return m_nSaved == 1; }
    // The attribute in the current record; -1 for a key not registered.
    int GetRecordedAttribute(int key) const;

    // Keyboard modes from WinInf in the product settings: 1 (switch full
    // move mode off) unless FullMoveMode is nonzero; EnterMoveMode as it
    // stands. A settings failure gives 1 and 0.
    int GetSystemDisableFullMoveMode();
    int GetSystemEnterTabEmulateMode();

    // 1 when the system has a default printer; else 0, and with `show` 1 the
    // user is told to add one.
    int PrinterCheck(int show);

    // Text helpers over a control of the dialog; a missing control raises
    // "NOT CREATE WINDOW [id]".
    void YMDAddZero(int id);
    void ZeroPading(int id, int width);
    double GetDlgItemNumber(int id);

    // Widths and moves by text columns (see the column unit).
    void CalcColumnWidth(int id, int columns);
    void ChangeCtrlWidth(int id, int columns, int baseColumns, int anchor);
    void ChangeEditWidth(int id, int baseWidth, int columns, int baseColumns);
    void MoveCtrlByColumns(int id, int columns);
    int GetColumnUnit() const { return m_nColumnUnit; }

    std::string GetSpareText1() const { return m_strSpare1; }
    std::string GetSpareText2() const { return m_strSpare2; }

    CQVException MakeException(const std::string& message) const;
    void AddErrorTrail(CQVException& e, const std::string& method) const;

private:
    QWidget* ControlOrThrow(int id) const;

    std::map<std::string, QVMESSAGEDATA> m_messages;
    std::map<uint16_t, QVFUNCKEYDATA> m_funcKeys;
    std::map<uint16_t, QVFUNCKEYDATA> m_savedFuncKeys;
    int32_t m_nSaved = 0;
    int32_t m_nColumnUnit = 0;
    std::string m_strSpare1, m_strSpare2;
};
