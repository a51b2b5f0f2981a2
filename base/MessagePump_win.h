#pragma once
#include <windows.h>

// Lets the windows of this thread handle what is waiting in the queue, as a
// long job does between its steps.
void ProcessMessages();

// Returns once the object is signalled or a message waits in this thread's
// queue; while a quit message waits (it is left for the message loop), only
// once the object is signalled.
void WaitForObjectOrMessage(HANDLE object);

// Waits for the object while this thread's windows go on painting and
// answering.
void WaitHandlingMessages(HANDLE object);
