/*
 * Gives the abstract options page its constructor and virtual destructor.
 */
#include "COptionsPage.h"

COptionsPage::COptionsPage(QObject* parent) : QObject(parent) {}

COptionsPage::~COptionsPage() = default;
