// The yardstick for the window's CPU: the least a program can do to show an 800 x 600 picture that changes
// every frame. One thread, one texture updated in place, one quad, a swap, and a sleep to the next absolute
// deadline. Needs an X display (xvfb-run).
//
//   quad_reference [fps=60] [seconds=5]
//
// Prints the whole process's CPU per frame in the same words as window_measure.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glxew.h>
#include <sys/resource.h>
#include <time.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600;

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

timespec monotonicNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

void addNs(timespec& t, long ns) {
  t.tv_nsec += ns;
  while (t.tv_nsec >= 1'000'000'000) t.tv_nsec -= 1'000'000'000, ++t.tv_sec;
}

double secondsBetween(const timespec& a, const timespec& b) {
  return double(b.tv_sec - a.tv_sec) + double(b.tv_nsec - a.tv_nsec) / 1e9;
}

void noDisplay() {}

}  // namespace

int main(int argc, char** argv) {
  const double fps = argc > 1 ? std::atof(argv[1]) : 60;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 5;
  if (!(fps > 0) || !(seconds > 0)) {
    std::fprintf(stderr, "usage: quad_reference [fps] [seconds]\n");
    return 2;
  }
  int glutArgc = 1;
  char name[] = "quad_reference";
  char* glutArgv[] = {name, nullptr};
  glutInit(&glutArgc, glutArgv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(kWidth, kHeight);
  glutInitWindowPosition(0, 0);
  glutCreateWindow("quad_reference");
  glutDisplayFunc(noDisplay);
  glewInit();
  if (GLXEW_EXT_swap_control) glXSwapIntervalEXT(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0);

  std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight, 0xff204060u);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The pixels are 0xAARRGGBB words (B, G, R, A in memory). Uploaded as RGBA with red and blue swapped in
  // the sampler they are copied as they stand; a BGRA upload is converted on the way on Mesa's software
  // rasteriser (0.5 to 0.8 ms a frame more), so the yardstick takes the cheaper way.
  const GLint swizzle[] = {GL_BLUE, GL_GREEN, GL_RED, GL_ONE};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glEnable(GL_TEXTURE_2D);
  glMatrixMode(GL_PROJECTION);
  glOrtho(0, 1, 1, 0, -1, 1);
  glViewport(0, 0, kWidth, kHeight);

  const long frames = std::lround(fps * seconds);
  const long periodNs = std::lround(1e9 / fps);
  // Let the window settle before counting, as window_measure does.
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();
  const double cpuBefore = processCpuSeconds();
  const timespec start = monotonicNow();
  timespec deadline = start;
  for (long f = 0; f < frames; ++f) {
    // The same change as window_measure's frame: a four-row band moves down the picture.
    const long row = f % (kHeight - 3);
    const std::uint32_t colour = 0xff000000u | std::uint32_t(f % 256) << 16 | 80u << 8 | 160u;
    std::fill_n(pixels.begin() + row * kWidth, 4 * kWidth, colour);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(0, 0);
    glTexCoord2f(1, 0), glVertex2f(1, 0);
    glTexCoord2f(1, 1), glVertex2f(1, 1);
    glTexCoord2f(0, 1), glVertex2f(0, 1);
    glEnd();
    glutSwapBuffers();
    glutMainLoopEvent();
    addNs(deadline, periodNs);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
    }
  }
  const double wall = secondsBetween(start, monotonicNow());
  const double cpu = processCpuSeconds() - cpuBefore;
  std::printf("reference: %.1f frames/s shown\n", double(frames) / wall);
  std::printf("CPU per frame: %.3f ms whole process\n", 1000 * cpu / double(frames));
  return 0;
}
