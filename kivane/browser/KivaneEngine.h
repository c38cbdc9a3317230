#pragma once

class CKivaneEngine;

// Loads the web engine's library on first use. Not exported.
namespace KivaneEngine
{
// The engine, loading its library first when it is not loaded yet; null
// when it cannot be loaded (reported once), and from then on.
CKivaneEngine* Get();
// The engine if it is loaded; never loads it.
CKivaneEngine* Loaded();
}
