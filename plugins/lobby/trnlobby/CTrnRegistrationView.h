#pragma once

#include "CUiViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <QVariant>

// The offer's note is the operator's HTML: it is shown, never followed.
// Pictures it names are not loaded, neither from the web nor from files.
class CTrnNoteDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit CTrnNoteDocument(QObject* parent = nullptr) : QTextDocument(parent) {}

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// The registration dialog's form: the offer's note, the five ways to pay
// (money, tournament points, reward points, voucher, free), the password,
// cancel and cashier. Any widget may be missing from a theme's form.
class CTrnRegistrationView : public CUiViewController
{
    Q_OBJECT

public:
    CTrnRegistrationView(QObject* parent, QWidget* parentWidget);
    ~CTrnRegistrationView() override;

    void Init();
    // The bound widget of that name; null when the form lacks it.
    QWidget* Widget(const QString& name) const;
    static QStringList WidgetNames();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QList<QPointer<QWidget>> m_lstWidgets;
};
