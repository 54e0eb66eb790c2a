// Everything game code needs from engine/async, in one include.
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/DestroyToken.h"
#include "engine/async/LoopAwaiter.h"
#include "engine/async/MainLoop.h"
#include "engine/async/OperationAwaiter.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"
#include "engine/async/AsyncSemaphore.h"
