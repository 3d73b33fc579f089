#pragma once
// The one QApplication of a Qt test program, and helpers that drive modal
// dialogs from inside their modal run (QT_QPA_PLATFORM=offscreen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qvtest {

// Deletes the application after the last test, while Qt's own globals still
// stand (a static QApplication would go after them and crash at exit).
class QtAppEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete app;
        app = nullptr;
    }
    QApplication* app = nullptr;
};

inline QtAppEnvironment* const g_qtAppEnvironment =
    static_cast<QtAppEnvironment*>(::testing::AddGlobalTestEnvironment(new QtAppEnvironment));

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!g_qtAppEnvironment->app) g_qtAppEnvironment->app = new QApplication(argc, argv);
    return *g_qtAppEnvironment->app;
}

// Runs `action` on the modal widget once the next modal run has started.
// Retries until a modal widget named `objectName` is up.
inline void WhenModal(const char* objectName, std::function<void(QWidget*)> action, int tries = 200) {
    QTimer::singleShot(0, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == objectName) {
            action(modal);
        } else if (tries > 0) {
            WhenModal(objectName, action, tries - 1);
        }
    });
}

// Sends a key press (and release) to a widget as the user types it.
inline void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace qvtest
