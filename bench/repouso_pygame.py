# The idle phase as a plain pygame program runs it, for bench_repouso to
# measure beside the game in the same run: the game's window size and mixer
# settings (44100 Hz, 16-bit, stereo, 512 frames), the phase's music
# streamed from its file by pygame.mixer.music, the picture drawn once, and
# a 60 Hz loop that takes the events and waits on pygame's clock. Prints the
# process's CPU (user and system, every thread) in % of one core over
# SEGUNDOS, after a second to settle.
#   python3 repouso_pygame.py SEGUNDOS MUSICA
import os
import resource
import sys
import time

os.environ.setdefault("PYGAME_HIDE_SUPPORT_PROMPT", "1")
import pygame  # noqa: E402


def cpu():
    r = resource.getrusage(resource.RUSAGE_SELF)
    return r.ru_utime + r.ru_stime


def main():
    segundos = float(sys.argv[1])
    pygame.mixer.pre_init(44100, -16, 2, 512)
    pygame.init()
    tela = pygame.display.set_mode((1024, 600))
    tela.fill((8, 12, 22))
    pygame.draw.circle(tela, (255, 0, 0), (512, 300), 10)
    pygame.display.flip()
    pygame.mixer.music.load(sys.argv[2])
    pygame.mixer.music.play(-1)
    relogio = pygame.time.Clock()

    def rodar(ate):
        while time.monotonic() < ate:
            for _ in pygame.event.get():
                pass
            relogio.tick(60)

    rodar(time.monotonic() + 1.0)
    c0, t0 = cpu(), time.monotonic()
    rodar(t0 + segundos)
    print("%.3f" % (100.0 * (cpu() - c0) / (time.monotonic() - t0)))
    pygame.quit()


main()
