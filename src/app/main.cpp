#include "platform/core/Log.h"

int main(int argc, char** argv) {
  Log::Info("minimart: nothing to run yet");
  return 0;
}
