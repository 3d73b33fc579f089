#pragma once
// The data manager's data-list dialog: the data of one connection (data
// server and database) as rows of the columns a program describes, sorted by
// its sort text and narrowed by its list filter. A program derives from it,
// registers its keys and fills the hooks (filter, OK check, saved filters).
//
// The connection starts as the product's settings name it (the values
// DefSelectServer and DefSelectDatabase of the key Data; else the first
// server and its first database); the reference key (F3) chooses another in the dialog
// "ZarnDTMConnectDialog" ("ServerCombo", "DatabaseCombo"). The sort key (F4)
// brings back the program's sort after the user sorted by a column header.
// The filter key (F5) loads the saved filter of the connection's key
// ("<server>\<database>"), runs the filter handler with a copy of the list
// filter and, when it answers 1, stores the saved filter and shows the rows
// of the new filter.
//
// Objects: "CZarnDTMSLVDialog" (a derived dialog renames it), the list
// "DataList" (CTDListCtrl; each row's item data is its Y7DataKey), the
// connection labels "ConnectServer" and "ConnectDatabase".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/ZarnDTMListColumns.h"
#include "platform/db/ZarnDTManage.h"
#include "platform/ui/qt/TDControls.h"
#include "platform/ui/qt/TDialog.h"

class QLabel;

class CZarnDTMSLVDialog : public CTDialog {
    QV_DECLARE_CLASS(CZarnDTMSLVDialog, CTDialog)
public:
    using FuncHandler = std::function<int()>;
    using FilterHandler = std::function<int(CZarnDTMDataListFilter& filter)>;

    CZarnDTMSLVDialog(const std::string& systemCode, const std::string& productCode, int listId,
                      QWidget* parent = nullptr);
    ~CZarnDTMSLVDialog() override;

    // Makes the connection strip and the list and reads the starting
    // connection; 1.
    int OnInitDialog() override;

    // A key with its handler: Enter's handler is the OK check (the dialog
    // ends with IDOK when it answers nonzero); another key's runs when the
    // key is pressed. The menu handler answers NotifyFuncMenuEvent. A key
    // without a handler keeps the dialog's own meaning (Esc cancels).
    int SetFuncBtn(int key, const std::string& caption, FuncHandler handler, FuncHandler menuHandler, int option);
    int SetRefFuncBtn(int key, const std::string& caption, int option);
    int SetSortFuncBtn(int key, const std::string& caption, int option);
    int SetFilterFuncBtn(int key, const std::string& caption, FilterHandler handler, int option);
    // What a double click on a row runs.
    void SetDblClickFunc(FuncHandler handler) { m_dblClick = std::move(handler); }

    // The columns, the sort text ("Column[ DESC],..."), the base filter and
    // the name of the column settings (kept); shows the rows. 1, or 0 for a
    // count below 1 or without columns, or when the rows cannot be read
    // (GetReadError says why).
    int SetListColumnInfo(int count, const stColumnInfo* columns, const std::string& sort,
                          const CZarnDTMDataListFilter& filter, const std::string& settingName);

    // The connection shown: server and database (the data manager's name),
    // and the database's connection name. 1 when a connection is chosen.
    int GetConnect(std::string& server, std::string& database) const;
    int GetConnect(std::string& server, std::string& database, std::string& connectName) const;
    // Switches to another connection and shows its rows (a failure to read
    // them is shown); 1 when the server has that database.
    int SetConnect(const std::string& server, const std::string& database);

    // 1 with the data key of the selected row; 0 when no row is selected.
    int GetSelectedDataKey(int32_t& dataKey) const;
    // 1 with the row of the data key; 0 (row -1) when no row shows it.
    int GetItemByDataKey(int32_t dataKey, int& row) const;
    // 1 with flag 1 when the row's data has a data password, 0 otherwise;
    // 0 for a row that does not exist (flag unchanged).
    int IsLockedPassword(int row, int& flag) const;
    // Reads the rows again; the selected data stays selected when it is still
    // listed. 1, or 0 when the rows cannot be read (also when the starting
    // connection could not be read): the list is empty then, and
    // GetReadError says why.
    int RedrawDataList(int option);
    // Why the connection or its rows could not be read: the file and the
    // database's reason. Empty when nothing failed, or when nothing was
    // there to read (no data server, no database).
    const std::string& GetReadError() const { return m_readError; }
    // Shows the read error, when there is one, in an error box.
    void ShowReadError();
    CTDListCtrl* GetListCtrl() const { return m_list; }
    const CZarnDTMDataListFilter& GetDataListFilter() const { return m_filter; }
    const std::string& GetSystemCode() const { return m_systemCode; }
    const std::string& GetProductCode() const { return m_productCode; }
    int GetListId() const { return m_listId; }

    // The hooks of a derived list; the base keeps no saved filters and
    // changes no filter.
    virtual int RemoveSavedFilter(const std::string& key);
    virtual void LoadSavedFilter(const std::string& key);
    virtual void StoreSavedFilter(const std::string& key);
    virtual int NotifyFilterEvent(CZarnDTMDataListFilter& filter);
    virtual int EnterEvent();

    // Enter's handler when one is registered, else EnterEvent.
    int NotifyOkEvent() override;
    int NotifyFunctionEvent(int key) override;
    int NotifyFuncMenuEvent(int key) override;

    // The key of the connection's saved filter: "<server>\<database>".
    std::string SavedFilterKey() const;

private:
    struct Row {
        int32_t dataKey = 0;
        bool locked = false;
        std::vector<std::string> texts;
        std::vector<zarndb::Value> values;  // the stored values of the sort terms
    };
    struct SortTerm {
        std::string column;  // a column of the data list
        bool descending = false;
    };
    struct KeyHandlers {
        FuncHandler handler, menu;
        FilterHandler filter;
        enum Kind { Plain, Ref, Sort, Filter } kind = Plain;
    };

    int RegisterKey(int key, const std::string& caption, KeyHandlers handlers);
    void ReadStartConnection();
    bool ReadRows(std::vector<Row>& rows) const;
    void SortRows();
    void ShowRows(int32_t selectKey);
    void SortByHeader(int column);
    void ChooseConnection();
    void RunFilter(const FilterHandler& handler);
    void UpdateConnectLabels();

    std::string m_systemCode, m_productCode;
    int m_listId;
    std::string m_server, m_database, m_connectName;
    std::string m_readError;
    std::vector<stColumnInfo> m_columns;
    std::vector<SortTerm> m_sort;
    std::string m_settingName;
    CZarnDTMDataListFilter m_filter;
    std::vector<Row> m_rows;
    int m_headerSort = -1;  // column the user sorted by; -1: the program's sort
    bool m_headerAscending = true;
    std::map<int, KeyHandlers> m_handlers;
    FuncHandler m_dblClick;
    QLabel* m_serverLabel = nullptr;
    QLabel* m_databaseLabel = nullptr;
    CTDListCtrl* m_list = nullptr;
};
