#pragma once

#include "orvelle_global.h"

#include <QObject>
#include <QString>

class QDataStream;
class QDebug;

// The slot texts of a money spinner, one property per slot, for a widget or
// a QML page to bind to. From left to right a display of cents reads:
// currency, D7, TS, D6, D5, D4, TS, D3, D2, D1, DS, C1, C2.
class ORVELLE_EXPORT CMoneySpinnerDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString strC2 READ GetC2 WRITE SetC2 NOTIFY signal_C2Changed)
    Q_PROPERTY(QString strC1 READ GetC1 WRITE SetC1 NOTIFY signal_C1Changed)
    Q_PROPERTY(QString strDS READ GetDS WRITE SetDS NOTIFY signal_DSChanged)
    Q_PROPERTY(QString strD1 READ GetD1 WRITE SetD1 NOTIFY signal_D1Changed)
    Q_PROPERTY(QString strD2 READ GetD2 WRITE SetD2 NOTIFY signal_D2Changed)
    Q_PROPERTY(QString strD3 READ GetD3 WRITE SetD3 NOTIFY signal_D3Changed)
    Q_PROPERTY(QString strTS READ GetTS WRITE SetTS NOTIFY signal_TSChanged)
    Q_PROPERTY(QString strD4 READ GetD4 WRITE SetD4 NOTIFY signal_D4Changed)
    Q_PROPERTY(QString strD5 READ GetD5 WRITE SetD5 NOTIFY signal_D5Changed)
    Q_PROPERTY(QString strD6 READ GetD6 WRITE SetD6 NOTIFY signal_D6Changed)
    Q_PROPERTY(QString strD7 READ GetD7 WRITE SetD7 NOTIFY signal_D7Changed)
    Q_PROPERTY(QString strCurrency READ GetCurrency WRITE SetCurrency NOTIFY signal_CurrencyChanged)
    Q_PROPERTY(bool bShowComma READ GetShowComma WRITE SetShowComma NOTIFY signal_ShowCommaChanged)

public:
    explicit CMoneySpinnerDataModel(QObject* parent = nullptr);
    ~CMoneySpinnerDataModel() override;

    const QString& GetC2() const { return m_strC2; }
    const QString& GetC1() const { return m_strC1; }
    const QString& GetDS() const { return m_strDS; }
    const QString& GetD1() const { return m_strD1; }
    const QString& GetD2() const { return m_strD2; }
    const QString& GetD3() const { return m_strD3; }
    const QString& GetTS() const { return m_strTS; }
    const QString& GetD4() const { return m_strD4; }
    const QString& GetD5() const { return m_strD5; }
    const QString& GetD6() const { return m_strD6; }
    const QString& GetD7() const { return m_strD7; }
    const QString& GetCurrency() const { return m_strCurrency; }
    bool GetShowComma() const { return m_bShowComma; }

    // Each setter signals only a real change.
    void SetC2(const QString& value);
    void SetC1(const QString& value);
    void SetDS(const QString& value);
    void SetD1(const QString& value);
    void SetD2(const QString& value);
    void SetD3(const QString& value);
    void SetTS(const QString& value);
    void SetD4(const QString& value);
    void SetD5(const QString& value);
    void SetD6(const QString& value);
    void SetD7(const QString& value);
    void SetCurrency(const QString& value);
    void SetShowComma(bool value);

    // Every slot empty and the decimals hidden, through the setters.
    virtual void Reset();
    // Called after the members were read from a data stream.
    virtual void LoadedFromStream();

    friend ORVELLE_EXPORT QDataStream& operator<<(QDataStream& stream, const CMoneySpinnerDataModel& model);
    friend ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, CMoneySpinnerDataModel& model);
    friend ORVELLE_EXPORT QDebug operator<<(QDebug debug, const CMoneySpinnerDataModel& model);

signals:
    void signal_C2Changed(QString value);
    void signal_C1Changed(QString value);
    void signal_DSChanged(QString value);
    void signal_D1Changed(QString value);
    void signal_D2Changed(QString value);
    void signal_D3Changed(QString value);
    void signal_TSChanged(QString value);
    void signal_D4Changed(QString value);
    void signal_D5Changed(QString value);
    void signal_D6Changed(QString value);
    void signal_D7Changed(QString value);
    void signal_CurrencyChanged(QString value);
    void signal_ShowCommaChanged(bool value);

protected:
    QString m_strC2;
    QString m_strC1;
    QString m_strDS;
    QString m_strD1;
    QString m_strD2;
    QString m_strD3;
    QString m_strTS;
    QString m_strD4;
    QString m_strD5;
    QString m_strD6;
    QString m_strD7;
    QString m_strCurrency;
    bool m_bShowComma = false;
};

// The twelve texts in member order, then the flag as one byte.
ORVELLE_EXPORT QDataStream& operator<<(QDataStream& stream, const CMoneySpinnerDataModel& model);
ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, CMoneySpinnerDataModel& model);
// One line per member, for diagnostics.
ORVELLE_EXPORT QDebug operator<<(QDebug debug, const CMoneySpinnerDataModel& model);
ORVELLE_EXPORT QDebug operator<<(QDebug debug, CMoneySpinnerDataModel* model);
