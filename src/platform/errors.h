#pragma once

#include <QString>
#include <exception>

// Cancel in a file dialog whose CancelError is set. Commands end on it without a message.
class CancelError : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

// A file operation or a reader that failed; the text says why, for the user.
class FileError : public std::exception {
public:
    explicit FileError(QString reason) : m_reason(std::move(reason)), m_utf8(m_reason.toUtf8()) {}
    const QString& reason() const { return m_reason; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_reason;
    QByteArray m_utf8;
};

// The reason a command that needs the private staging folder gives when there is none
// (temporary files never go to the current folder instead), with why it could not be made.
inline QString noStagingFolderText(const QString& why)
{
    const QString text = QStringLiteral("没有可用的暂存文件夹");
    return why.isEmpty() ? text : text + QStringLiteral("：") + why;
}

// The start of the message for a load that failed part-way; the reason follows.
inline const QString ReadFailedText = QStringLiteral("文件读取失败：");
