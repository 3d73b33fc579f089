#pragma once
// Root of the program's own non-window classes, and the one exception type
// that carries a class-and-method trail up to the handler of a user action.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"

struct TRAILITEM {
    std::string strClassName;
    std::string strMethod;
};

class CQVException {
public:
    CQVException();
    CQVException(const CQVException& other);
    CQVException& operator=(const CQVException& other);
    virtual ~CQVException();

    void SetMessage(const std::string& message) { m_strMessage = message; }
    std::string GetMessage() const { return m_strMessage; }

    // Appends one entry; a trail already holding more than 20 entries shows
    // the error box and ends the process instead.
    void AddTrail(const std::string& className, const std::string& method);
    int GetTrailCount() const { return static_cast<int>(m_trail.size()); }
    // Past the end: an empty entry. Negative: std::invalid_argument.
    TRAILITEM GetTrailItem(int index) const;

    int32_t GetFlag() const { return m_nFlag; }
    void SetFlag(int32_t flag) { m_nFlag = flag; }

    // The error box text: cause, trail (oldest first) and the support line.
    std::string BuildMessageText() const;
    // Shows the error box, then empties the message and the trail.
    void ShowMessage();
    void ClearTrail();
    [[noreturn]] void ExitProgram();

    static constexpr int kMaxTrail = 21;

private:
    std::vector<std::unique_ptr<TRAILITEM>> m_trail;
    std::string m_strMessage;
    int32_t m_nFlag = 1;
};

class CComObject : public CObject {
    QV_DECLARE_CLASS(CComObject, CObject)
public:
    CComObject() = default;
    ~CComObject() override = default;

    CQVException MakeException(const std::string& message) const;
    void AddErrorTrail(CQVException& e, const std::string& method) const;

protected:
    CComObject(const CComObject&) = default;
    CComObject& operator=(const CComObject&) = default;
};

// The trail convention of every method of an own class:
//   void CQVData::ReadData() { QV_TRY ... QV_CATCH("ReadData") }
// A CQVException passing through gets ("<most derived class>", "ReadData()")
// and goes on up; other exceptions pass untouched.
#define QV_TRY try {
#define QV_CATCH(method)                       \
    }                                          \
    catch (CQVException & qv_caught) {        \
        AddErrorTrail(qv_caught, method "()"); \
        throw;                                 \
    }

// For free functions and static members: the class part is given.
#define QV_CATCH_AS(className, method)              \
    }                                               \
    catch (CQVException & qv_caught) {             \
        qv_caught.AddTrail(className, method "()"); \
        throw;                                      \
    }
