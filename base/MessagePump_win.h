#pragma once
// Lets the windows of this thread handle what is waiting in the queue, as a
// long job does between its steps.
void ProcessMessages();
