// The stand-in window's meta-object lives with the test support library.
#include "FakeForm.h"
