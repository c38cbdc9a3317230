#include "CTableDialogViewController.h"

CTableDialogViewController::CTableDialogViewController(QObject* parent) : QObject(parent) {}

CTableDialogViewController::~CTableDialogViewController() = default;
