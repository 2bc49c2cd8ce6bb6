#pragma once
// Web pages, mail messages, folders and other programs go through this service;
// tests install the recording one instead of performing them.

#include <QString>
#include <QStringList>
#include <memory>

namespace platform::ui {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens a web address or mailto: in the default program; false when it could not.
    virtual bool openUrl(const QString& url) = 0;
    // Starts a program as a separate process, not waited for; false when it could not start.
    virtual bool startDetached(const QString& program, const QStringList& args = {}) = 0;
    // Shows a folder in the desktop's file manager.
    virtual bool openFolder(const QString& path) = 0;
};

Desktop& desktop();
void setDesktop(std::unique_ptr<Desktop> d);

// Shows a folder in the file manager; when the machine cannot, says so, naming the folder.
bool showFolder(const QString& path);

class RecordingDesktop : public Desktop {
public:
    bool openUrl(const QString& url) override { urls << url; return opens; }
    bool startDetached(const QString& program, const QStringList& args) override;
    bool openFolder(const QString& path) override { folders << path; return opens; }

    QStringList urls, programs, folders;
    bool opens = true;   // false: as on a machine with no program for the address or folder
    QList<QStringList> arguments;
};

} // namespace platform::ui
