#pragma once

#include "CModelBase.h"

class DERVEL_EXPORT CModelImage : public CModelBase
{
    Q_OBJECT
    Q_PROPERTY(QString src READ GetSrc WRITE propSetSrc NOTIFY signal_propSrcChanged)

public:
    explicit CModelImage(QObject* parent = nullptr);
    ~CModelImage() override;

    void Debug(QDebug& debug) const override;
    const QString& GetStringType() const override;

    const QString& GetSrc() const { return m_strSrc; }
    // A non-empty source that is not a "file:///" URL is taken as a file
    // path and made one.
    void SetSrc(QString src);
    void propSetSrc(QString src);

signals:
    void signal_propSrcChanged();
    void signal_SrcChanged();

private:
    QString m_strSrc;
};
