// A Qt generic plugin that answers the program's modal dialogs from a script,
// so a test can drive the real program in a process of its own (offscreen).
// Loaded with QT_PLUGIN_PATH=<build>/testplugins and
// QT_QPA_GENERIC_PLUGINS=qvdialoganswers; never part of the program.
//
// QV_DIALOG_ANSWERS: steps "objectName=answer" separated by ';', taken in
// order as the dialogs come up. An answer Return, Escape or F1..F12 is that
// key pressed on the dialog; any other answer is typed into a file dialog's
// name field, which is then accepted; on another dialog an answer
// "edit:text,...,key" types each text into the line edit of that object
// name and then presses the key (the login). A dialog that is not the next step's
// is logged and closed with Escape, so a run never waits for a person.
// Each dialog is answered once, when it first comes up.
// QV_DIALOG_LOG: a file that gets one line per dialog met: its object name
// and, for a message box, its text and its buttons' captions.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGenericPlugin>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

int KeyOf(const QString& answer) {
    if (answer == "Return") return Qt::Key_Return;
    if (answer == "Escape") return Qt::Key_Escape;
    if (answer.startsWith('F')) {
        bool ok = false;
        const int n = answer.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 12) return Qt::Key_F1 + n - 1;
    }
    return 0;
}

void Press(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

class Answerer : public QObject {
public:
    Answerer() {
        for (const QString& step : qEnvironmentVariable("QV_DIALOG_ANSWERS").split(';', Qt::SkipEmptyParts))
            m_steps << step;
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }

private:
    void Log(const QString& line) {
        QFile log(qEnvironmentVariable("QV_DIALOG_LOG"));
        if (log.fileName().isEmpty() || !log.open(QIODevice::Append | QIODevice::Text)) return;
        log.write((line + '\n').toUtf8());
    }

    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // The progress window closes by itself when the work is done.
        if (!modal || !modal->isVisible() || modal->objectName() == "progressWindow") return;
        for (const QPointer<QWidget>& done : m_done)
            if (done == modal) return;  // answered: its own work may still be running
        m_done << modal;
        QString line = modal->objectName();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            line += ": " + QString(box->text()).replace('\n', " / ") + " [";
            for (QAbstractButton* button : box->buttons()) line += " " + button->text();
            line += " ]";
        }
        Log(line);
        const QString step = m_steps.isEmpty() ? QString() : m_steps.front();
        const QString name = step.section('=', 0, 0);
        QString answer = step.section('=', 1);
        if (name != modal->objectName()) {
            Log("unexpected: " + modal->objectName());
            answer = "Escape";
        } else {
            m_steps.pop_front();
        }
        // Answered from a timer of its own: a dialog that the answer opens runs
        // its modal loop there, while this poll goes on to answer it.
        QTimer::singleShot(0, modal, [modal, answer] { Answer(modal, answer); });
    }

    static void Answer(QWidget* modal, const QString& answer) {
        if (const int key = KeyOf(answer)) {
            Press(modal, key);
        } else if (auto* edit = modal->findChild<QLineEdit*>("fileNameEdit")) {
            edit->setText(answer);
            QMetaObject::invokeMethod(modal, "accept");
        } else {
            const QStringList parts = answer.split(',');
            for (qsizetype i = 0; i + 1 < parts.size(); ++i)
                if (auto* field = modal->findChild<QLineEdit*>(parts[i].section(':', 0, 0)))
                    field->setText(parts[i].section(':', 1));
            Press(modal, KeyOf(parts.last()));
        }
    }

    QStringList m_steps;
    QTimer m_timer;
    QList<QPointer<QWidget>> m_done;  // each dialog is answered once
};

}  // namespace

class DialogAnswersPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "DialogAnswers.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare("qvdialoganswers", Qt::CaseInsensitive) == 0 ? new Answerer : nullptr;
    }
};

#include "DialogAnswers.moc"
