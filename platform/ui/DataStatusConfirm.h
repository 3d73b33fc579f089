#pragma once
// The data-state confirmation: before a data with a state worth confirming is
// opened (mode 0) or overwritten (any other mode) the user confirms it. Core
// code asks through this service; the program installs the dialog, tests a
// recording one. Without one nobody can confirm, and the answer is Cancel.
#include <cstdint>
#include <string>
#include <vector>

class CZarnDTMData;

struct DATASTATUS {
    int32_t nStatus = 0;       // 0 未設定, 1 作成完了, 2 作成完了(電子変換済), 3 作成完了(印刷済)
    std::string strText;       // the state record's text
    int32_t nCarryingOut = 0;  // 1: the data is carried out
    int32_t nReadOnly = 0;     // 1: the data is read-only
};

// Whether a state is worth confirming: carried out, read-only, a state code
// other than 0 or a text.
bool IsDataStatusShown(const DATASTATUS& status);

// The data's state as its data-list row holds it.
DATASTATUS ReadDataStatus(const CZarnDTMData& data);

namespace platform {

class IDataStatusConfirmation {
public:
    virtual ~IDataStatusConfirmation() = default;
    // IDOK to go on; anything else refuses.
    virtual int Confirm(const DATASTATUS& status, int mode) = 0;
};

// Installs the service used from now on (null: none, every question is
// answered with IDCANCEL).
void SetDataStatusConfirmation(IDataStatusConfirmation* service);
int ConfirmDataStatus(const DATASTATUS& status, int mode);

// Keeps every question and answers with a preset result.
class RecordingDataStatusConfirmation : public IDataStatusConfirmation {
public:
    int Confirm(const DATASTATUS& status, int mode) override {
        shown.push_back({status, mode});
        return answer;
    }
    struct Question {
        DATASTATUS status;
        int mode = 0;
    };
    std::vector<Question> shown;
    int answer = 1;  // IDOK
};

// Installs a service for the lifetime of the object.
class ScopedDataStatusConfirmation {
public:
    explicit ScopedDataStatusConfirmation(IDataStatusConfirmation* service);
    ~ScopedDataStatusConfirmation();
    ScopedDataStatusConfirmation(const ScopedDataStatusConfirmation&) = delete;
    ScopedDataStatusConfirmation& operator=(const ScopedDataStatusConfirmation&) = delete;

private:
    IDataStatusConfirmation* previous_;
};

}  // namespace platform
