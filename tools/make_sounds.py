#!/usr/bin/env python3
"""Synthesises the game's sound effects and its music loop into assets/audio/.

Every sound is made here from oscillators, noise, envelopes, pitch sweeps and filters, so anyone
can remake or retune them: edit a recipe, run this script, listen, commit the files with it.

    tools/make_sounds.py [--out assets/audio] [--only NAME ...] [--no-music]

Needs Debian's python3-numpy, and oggenc (vorbis-tools) for the music. Effects are 16-bit mono
WAV files at 44.1 kHz, each normalised to the same loudness (the RMS of its loudest 50 ms) with
its peak kept under -1 dBFS; the music is a stereo OGG whose end runs seamlessly into its start.
The output is the same on every run (fixed random seeds).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
TARGET_DB = -15.0  # loudest-50-ms RMS of every effect
PEAK_DB = -1.0


# ---------------------------------------------------------------------------------------------
# Building blocks


def t_axis(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def phase_of(freq):
    """Running phase (radians) of a possibly time-varying frequency (array or scalar)."""
    freq = np.asarray(freq, dtype=np.float64)
    return 2 * np.pi * np.cumsum(freq) / RATE


def sine(freq, n=None):
    if np.ndim(freq) == 0:
        return np.sin(2 * np.pi * freq * np.arange(n) / RATE)
    return np.sin(phase_of(freq))


def saw(freq, n, harmonics=None):
    """Band-limited sawtooth from additive partials (no aliasing)."""
    freq = float(freq)
    top = harmonics or max(1, int((RATE / 2 - 500) / freq))
    ph = 2 * np.pi * freq * np.arange(n) / RATE
    out = np.zeros(n)
    for k in range(1, top + 1):
        out += np.sin(k * ph) / k
    return out * (2 / np.pi)


def square(freq, n, harmonics=None):
    freq = float(freq)
    top = harmonics or max(1, int((RATE / 2 - 500) / freq))
    ph = 2 * np.pi * freq * np.arange(n) / RATE
    out = np.zeros(n)
    for k in range(1, top + 1, 2):
        out += np.sin(k * ph) / k
    return out * (4 / np.pi)


def noise(n, rng):
    return rng.uniform(-1.0, 1.0, n)


def exp_env(n, decay, attack=0.002):
    """Fast attack, exponential decay (decay: seconds to fall by 1/e)."""
    t = np.arange(n) / RATE
    env = np.exp(-t / decay)
    a = max(1, int(attack * RATE))
    env[:a] *= np.linspace(0, 1, a)
    return env


def adsr(n, a, d, s, r):
    env = np.full(n, s, dtype=np.float64)
    ai, di, ri = int(a * RATE), int(d * RATE), int(r * RATE)
    ai = max(ai, 1)
    env[:ai] = np.linspace(0, 1, ai)
    env[ai:ai + di] = np.linspace(1, s, len(env[ai:ai + di]))
    if ri > 0:
        env[-ri:] *= np.linspace(1, 0, ri) ** 2
    return env


def fft_filter(x, response):
    """Applies a zero-phase filter given as a function of frequency (Hz) -> gain."""
    n = len(x)
    size = 1 << (n - 1).bit_length()
    spectrum = np.fft.rfft(x, size)
    freqs = np.fft.rfftfreq(size, 1 / RATE)
    return np.fft.irfft(spectrum * response(freqs), size)[:n]


def lowpass(x, cutoff, order=2):
    return fft_filter(x, lambda f: 1 / np.sqrt(1 + (f / cutoff) ** (2 * order)))


def highpass(x, cutoff, order=2):
    return fft_filter(x, lambda f: 1 / np.sqrt(1 + (np.maximum(f, 1e-3) / cutoff) ** (-2 * order)))


def bandpass(x, centre, q):
    return fft_filter(x, lambda f: 1 / np.sqrt(1 + (q * (f / centre - centre / np.maximum(f, 1e-3))) ** 2))


def svf_lowpass(x, cutoff, resonance=0.2):
    """State-variable low-pass whose cutoff may change every sample (sweeps)."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), x.shape)
    f = 2 * np.sin(np.pi * np.minimum(cutoff, RATE / 6) / RATE)
    damp = 2 * (1 - resonance)
    low = band = 0.0
    out = np.empty_like(x)
    for i in range(len(x)):
        low += f[i] * band
        high = x[i] - low - damp * band
        band += f[i] * high
        out[i] = low
    return out


def soft_clip(x, drive=1.0):
    return np.tanh(x * drive) / np.tanh(drive)


def comb(x, delay_s, feedback):
    d = int(delay_s * RATE)
    y = np.array(x, dtype=np.float64)
    for start in range(d, len(y), d):
        end = min(start + d, len(y))
        y[start:end] += feedback * y[start - d:end - d]
    return y


def allpass(x, delay_s, g):
    d = int(delay_s * RATE)
    y = np.zeros_like(x)
    buf = np.concatenate([np.zeros(d), x])
    # y[n] = -g x[n] + x[n-d] + g y[n-d], in blocks of d samples
    for start in range(0, len(x), d):
        end = min(start + d, len(x))
        xn = x[start:end]
        xd = buf[start:end]
        yd = y[start - d:end - d] if start >= d else np.zeros(end - start)
        y[start:end] = -g * xn + xd + g * yd
    return y


def reverb(x, wet=0.25, size=1.0, tail=1.2):
    """A small Schroeder room; the result is longer than x by `tail` seconds."""
    x = np.concatenate([x, np.zeros(int(tail * RATE))])
    combs = [(0.0297, 0.77), (0.0371, 0.75), (0.0411, 0.73), (0.0437, 0.71)]
    acc = np.zeros_like(x)
    for d, g in combs:
        acc += comb(x, d * size, g)
    acc = allpass(acc / len(combs), 0.005, 0.7)
    acc = allpass(acc, 0.0017, 0.7)
    acc = lowpass(acc, 6000, 1)
    return x * (1 - wet) + acc * wet


def place(buffer, sound, at_s):
    start = int(at_s * RATE)
    end = min(len(buffer), start + len(sound))
    if end > start:
        buffer[start:end] += sound[:end - start]


def fade_out(x, seconds):
    n = min(len(x), int(seconds * RATE))
    x = np.array(x)
    x[-n:] *= np.linspace(1, 0, n) ** 2
    return x


def trim_silence(x, floor_db=-60.0):
    floor = 10 ** (floor_db / 20) * np.max(np.abs(x))
    idx = np.nonzero(np.abs(x) > floor)[0]
    return x[: idx[-1] + 1] if len(idx) else x


def loudness_db(x, window_s=0.05):
    w = max(1, int(window_s * RATE))
    sq = np.concatenate([[0.0], np.cumsum(x.astype(np.float64) ** 2)])
    if len(x) <= w:
        return 10 * np.log10(max(sq[-1] / max(len(x), 1), 1e-12))
    rms = (sq[w:] - sq[:-w]) / w
    return 10 * np.log10(max(np.max(rms), 1e-12))


def normalise(x):
    x = x - np.mean(x)
    x = x * 10 ** ((TARGET_DB - loudness_db(x)) / 20)
    peak_limit = 10 ** (PEAK_DB / 20)
    peak = np.max(np.abs(x))
    if peak > peak_limit:
        # A gentle limiter: louder transients are rounded off instead of the whole sound dropping.
        x = np.tanh(x / peak_limit) * peak_limit
    return x


def write_wav(path, x, channels=1):
    data = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data.tobytes())


def note(name):
    """'A4' -> 440 Hz; sharps with '#'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


# ---------------------------------------------------------------------------------------------
# Sound effects


def cannon_shot(rng):
    n = int(0.32 * RATE)
    t = np.arange(n) / RATE
    body_freq = 55 + 170 * np.exp(-t / 0.035)
    body = sine(body_freq) * exp_env(n, 0.075, 0.001)
    crack = bandpass(noise(n, rng), 2200, 0.7) * exp_env(n, 0.018, 0.0005)
    puff = lowpass(noise(n, rng), 900) * exp_env(n, 0.09, 0.004)
    x = 1.0 * body + 0.9 * crack + 0.55 * puff
    return soft_clip(x * 1.6, 1.5)


def barrel_hit(rng):
    n = int(0.2 * RATE)
    x = np.zeros(n)
    for freq, decay, amp in [(310, 0.045, 1.0), (720, 0.03, 0.55), (1180, 0.02, 0.35), (1930, 0.012, 0.2)]:
        x += amp * sine(freq * rng.uniform(0.98, 1.02), n) * exp_env(n, decay, 0.0005)
    knock = lowpass(noise(n, rng), 2500) * exp_env(n, 0.008, 0.0003)
    return soft_clip(x + 0.8 * knock, 1.2)


def barrel_break(rng):
    n = int(0.75 * RATE)
    t = np.arange(n) / RATE
    crack = noise(n, rng) * exp_env(n, 0.06, 0.0005)
    crack = svf_lowpass(crack, 6000 * np.exp(-t / 0.12) + 400, 0.3)
    thud = sine(50 + 60 * np.exp(-t / 0.05), n) * exp_env(n, 0.11, 0.001)
    x = 1.1 * crack + 0.9 * thud
    # Splinters and staves clattering down.
    for _ in range(14):
        at = rng.uniform(0.03, 0.5)
        m = int(0.06 * RATE)
        freq = rng.uniform(500, 1600)
        piece = sine(freq, m) * exp_env(m, rng.uniform(0.008, 0.02), 0.0003)
        piece += 0.4 * bandpass(noise(m, rng), freq * 1.7, 2) * exp_env(m, 0.006, 0.0002)
        place(x, piece * rng.uniform(0.15, 0.45) * np.exp(-at / 0.3), at)
    return fade_out(soft_clip(x, 1.3), 0.1)


def base_hit(rng):
    n = int(0.6 * RATE)
    t = np.arange(n) / RATE
    boom = sine(38 + 70 * np.exp(-t / 0.06), n) * exp_env(n, 0.16, 0.001)
    grit = lowpass(noise(n, rng), 1800) * exp_env(n, 0.05, 0.0008)
    ring = np.zeros(n)
    for freq, amp in [(262, 0.5), (431, 0.35), (697, 0.25), (1043, 0.15)]:
        ring += amp * sine(freq, n) * exp_env(n, 0.22, 0.002)
    x = 1.2 * boom + 0.8 * grit + 0.35 * ring
    return fade_out(soft_clip(x * 1.4, 2.0), 0.15)


def rope_creak(rng):
    n = int(0.5 * RATE)
    t = np.arange(n) / RATE
    # Stick-slip: a jittery pulse train whose rate wanders, through the rope's resonances.
    rate = 95 + 45 * np.sin(2 * np.pi * 1.6 * t) + 12 * rng.standard_normal(n).cumsum() / np.sqrt(n)
    ph = np.cumsum(rate) / RATE
    pulses = (np.diff(np.floor(ph), prepend=0) > 0).astype(np.float64)
    pulses *= rng.uniform(0.5, 1.0, n)
    pulses = lowpass(pulses, 1800, 3)
    tone = bandpass(pulses, 620, 6) + 0.6 * bandpass(pulses, 1350, 8) + 0.4 * bandpass(pulses, 240, 4)
    tone = lowpass(tone, 2600, 4)
    env = np.sin(np.pi * np.clip(t / 0.5, 0, 1)) ** 0.8
    return tone * env


def gem_pickup(rng):
    n = int(0.42 * RATE)
    x = np.zeros(int(0.7 * RATE))
    for at, name in [(0.0, "E6"), (0.06, "B6")]:
        f = note(name)
        m = n
        tone = sine(f, m) + 0.25 * sine(2 * f, m) * exp_env(m, 0.04)
        tone += 0.12 * sine(f * 2.76, m) * exp_env(m, 0.03)  # glassy partial
        place(x, tone * exp_env(m, 0.12, 0.001), at)
    sparkle = highpass(noise(len(x), rng), 7000) * exp_env(len(x), 0.05, 0.002) * 0.15
    return trim_silence(reverb(x + sparkle, 0.18, 0.6, 0.25))


def coin_pickup(rng):
    m1 = int(0.07 * RATE)
    m2 = int(0.33 * RATE)
    a = square(note("B5"), m1, 9) * 0.5
    b = square(note("E6"), m2, 9) * 0.5 * exp_env(m2, 0.11, 0.0005)
    x = np.concatenate([a, b])
    x = lowpass(x, 7000)
    return fade_out(x, 0.04)


def arp_pluck(freq, seconds, bright=1.0):
    n = int(seconds * RATE)
    x = saw(freq, n, 24)
    t = np.arange(n) / RATE
    x = svf_lowpass(x, 600 + 5000 * bright * np.exp(-t / 0.08), 0.35)
    return x * exp_env(n, seconds / 3, 0.002)


def level_up(rng):
    x = np.zeros(int(1.0 * RATE))
    for i, name in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        place(x, arp_pluck(note(name), 0.45, 1.0) * (0.7 + 0.1 * i), 0.07 * i)
    shimmer_n = int(0.6 * RATE)
    shimmer = highpass(noise(shimmer_n, rng), 5000) * adsr(shimmer_n, 0.25, 0.1, 0.5, 0.3) * 0.12
    place(x, shimmer, 0.2)
    return trim_silence(reverb(x, 0.3, 1.0, 0.6))


def perk_chosen(rng):
    n = int(0.45 * RATE)
    t = np.arange(n) / RATE
    sweep = svf_lowpass(noise(n, rng), 500 + 7000 * (t / t[-1]) ** 2, 0.5) * adsr(n, 0.3, 0.05, 0.6, 0.1)
    x = np.zeros(int(0.8 * RATE))
    place(x, sweep * 0.5, 0)
    for name in ["G5", "C6", "E6"]:
        m = int(0.4 * RATE)
        place(x, (sine(note(name), m) + 0.3 * sine(2 * note(name), m)) * exp_env(m, 0.14, 0.003) * 0.45, 0.33)
    return trim_silence(reverb(x, 0.25, 0.8, 0.4))


def button_click(rng):
    n = int(0.07 * RATE)
    t = np.arange(n) / RATE
    x = sine(1800 * np.exp(-t / 0.02) + 600, n) * exp_env(n, 0.012, 0.0003)
    x += 0.3 * highpass(noise(n, rng), 3000) * exp_env(n, 0.003, 0.0001)
    return x


def upgrade_bought(rng):
    x = np.zeros(int(0.9 * RATE))
    for at, name in [(0.0, "G5"), (0.09, "D6"), (0.18, "G6")]:
        m = int(0.5 * RATE)
        f = note(name)
        tone = sine(f, m) + 0.4 * sine(f * 2.0, m) * exp_env(m, 0.06) + 0.2 * sine(f * 3.01, m) * exp_env(m, 0.03)
        place(x, tone * exp_env(m, 0.16, 0.001) * 0.5, at)
    for _ in range(10):
        at = rng.uniform(0.15, 0.45)
        m = int(0.08 * RATE)
        place(x, square(rng.uniform(2500, 4200), m, 5) * exp_env(m, 0.02) * 0.06, at)
    return trim_silence(reverb(x, 0.22, 0.8, 0.4))


def brass(freq, seconds, vibrato=0.0):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    f = freq * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.2, 0, 1))
    ph = phase_of(f)
    x = np.zeros(n)
    for k in range(1, 16):
        x += np.sin(k * ph) / k
    env = adsr(n, 0.03, 0.1, 0.75, min(0.15, seconds / 3))
    x = svf_lowpass(x, 700 + 2600 * env, 0.2)
    return x * env


def level_complete(rng):
    x = np.zeros(int(1.8 * RATE))
    seq = [(0.0, "C5", 0.14), (0.14, "E5", 0.14), (0.28, "G5", 0.14), (0.42, "C6", 0.9)]
    for at, name, dur in seq:
        place(x, brass(note(name), dur, 0.006 if dur > 0.5 else 0) * 0.5, at)
        place(x, brass(note(name) / 2, dur, 0) * 0.25, at)
    for name in ["E5", "G5"]:
        place(x, brass(note(name), 0.9, 0.004) * 0.25, 0.42)
    sparkle_n = int(1.0 * RATE)
    place(x, highpass(noise(sparkle_n, rng), 6000) * exp_env(sparkle_n, 0.3, 0.01) * 0.08, 0.42)
    return trim_silence(reverb(x, 0.25, 1.1, 0.8))


def level_failed(rng):
    x = np.zeros(int(1.9 * RATE))
    seq = [(0.0, "G4", 0.26), (0.3, "F#4", 0.26), (0.6, "F4", 0.26), (0.9, "E4", 0.8)]
    for at, name, dur in seq:
        voice = brass(note(name), dur, 0.012 if dur > 0.5 else 0.004)
        place(x, lowpass(voice, 2200) * 0.6, at)
        place(x, lowpass(brass(note(name) / 2, dur, 0), 900) * 0.3, at)
    return trim_silence(reverb(x, 0.2, 1.0, 0.6))


def mallet(freq, seconds):
    n = int(seconds * RATE)
    x = sine(freq, n) * exp_env(n, seconds / 3.5, 0.001)
    x += 0.35 * sine(freq * 4.0, n) * exp_env(n, 0.05, 0.001)
    x += 0.15 * sine(freq * 9.2, n) * exp_env(n, 0.015, 0.0005)
    return x


def coffee_break_chime(rng):
    x = np.zeros(int(1.2 * RATE))
    place(x, mallet(note("E5"), 0.9) * 0.6, 0.0)
    place(x, mallet(note("G5"), 0.9) * 0.6, 0.16)
    place(x, mallet(note("C6"), 1.0) * 0.7, 0.32)
    return trim_silence(reverb(x, 0.3, 1.0, 0.8))


def toast(rng):
    n = int(0.2 * RATE)
    t = np.arange(n) / RATE
    pop = sine(420 + 700 * (1 - np.exp(-t / 0.03)), n) * exp_env(n, 0.05, 0.002)
    pop += 0.2 * sine(2 * (420 + 700 * (1 - np.exp(-t / 0.03))), n) * exp_env(n, 0.03, 0.002)
    return trim_silence(reverb(pop, 0.15, 0.5, 0.15))


EFFECTS = {
    "cannon_shot": cannon_shot,
    "barrel_hit": barrel_hit,
    "barrel_break": barrel_break,
    "base_hit": base_hit,
    "rope_creak": rope_creak,
    "gem_pickup": gem_pickup,
    "coin_pickup": coin_pickup,
    "level_up": level_up,
    "perk_chosen": perk_chosen,
    "button_click": button_click,
    "upgrade_bought": upgrade_bought,
    "level_complete": level_complete,
    "level_failed": level_failed,
    "coffee_break_chime": coffee_break_chime,
    "toast": toast,
}


# ---------------------------------------------------------------------------------------------
# Music: "Hold the Line", 120 BPM in C major, 32 bars (64 s) that loop without a seam.

BPM = 120
BEAT = 60.0 / BPM
BAR = 4 * BEAT
BARS = 32
MUSIC_DB = -21.0  # whole-track RMS: a bed under the effects

CHORDS = {
    "C": ["C", "E", "G"], "G": ["G", "B", "D"], "Am": ["A", "C", "E"], "F": ["F", "A", "C"],
    "Dm": ["D", "F", "A"], "Em": ["E", "G", "B"],
}
SECTIONS = [
    ("A", ["C", "G", "Am", "F", "C", "G", "F", "G"]),
    ("B", ["C", "G", "Am", "F", "C", "G", "F", "G"]),
    ("C", ["Am", "F", "C", "G", "Am", "F", "Dm", "G"]),
    ("D", ["C", "G", "Am", "F", "C", "G", "F", "G"]),
]
# (beat within the 8 bars, note, beats)
MELODY = [
    (0, "E5", 1), (1, "G5", 1), (2, "C6", 1), (3, "B5", 0.5), (3.5, "G5", 0.5),
    (4, "D5", 1.5), (5.5, "G5", 0.5), (6, "B5", 1), (7, "A5", 1),
    (8, "C6", 1), (9, "A5", 1), (10, "E5", 2),
    (12, "F5", 1), (13, "A5", 1), (14, "C6", 1), (15, "A5", 1),
    (16, "G5", 1.5), (17.5, "E5", 0.5), (18, "G5", 1), (19, "C6", 1),
    (20, "B5", 1), (21, "D6", 1), (22, "B5", 1), (23, "G5", 1),
    (24, "A5", 1), (25, "C6", 1), (26, "F6", 1), (27, "E6", 0.5), (27.5, "D6", 0.5),
    (28, "D6", 2), (30, "B5", 1), (31, "G5", 1),
]
BREAKDOWN = [
    (0, "E5", 2), (2, "C5", 2), (4, "F5", 2), (6, "A5", 2), (8, "G5", 4),
    (12, "B4", 2), (14, "D5", 2), (16, "C5", 2), (18, "E5", 2), (20, "A5", 4),
    (24, "F5", 2), (26, "D5", 2), (28, "G5", 2), (30, "B5", 2),
]


class Cache:
    def __init__(self):
        self.items = {}

    def get(self, key, make):
        if key not in self.items:
            self.items[key] = make()
        return self.items[key]


def kick_drum():
    n = int(0.35 * RATE)
    t = np.arange(n) / RATE
    x = sine(45 + 85 * np.exp(-t / 0.03), n) * exp_env(n, 0.12, 0.001)
    x += 0.3 * lowpass(noise(n, np.random.default_rng(3)), 3000) * exp_env(n, 0.004, 0.0002)
    return soft_clip(x * 1.3, 1.4)


def snare_drum():
    rng = np.random.default_rng(4)
    n = int(0.3 * RATE)
    t = np.arange(n) / RATE
    x = 0.8 * bandpass(noise(n, rng), 2500, 0.6) * exp_env(n, 0.07, 0.001)
    x += 0.5 * sine(185 + 40 * np.exp(-t / 0.02), n) * exp_env(n, 0.05, 0.001)
    return x


def hat(open_hat=False):
    rng = np.random.default_rng(5 if open_hat else 6)
    n = int((0.25 if open_hat else 0.06) * RATE)
    x = highpass(noise(n, rng), 7500, 3) * exp_env(n, 0.09 if open_hat else 0.014, 0.0005)
    return x


def bass_note(freq, seconds):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    x = saw(freq, n, 40) * 0.6 + 0.5 * sine(freq, n)
    x = svf_lowpass(x, 280 + 900 * np.exp(-t / 0.06), 0.3)
    return x * adsr(n, 0.004, 0.08, 0.7, 0.03)


def pad_chord(names, seconds):
    n = int(seconds * RATE)
    left = np.zeros(n)
    right = np.zeros(n)
    for name in names:
        f = note(name)
        left += saw(f * 0.997, n, 30)
        right += saw(f * 1.003, n, 30)
    env = adsr(n, 0.35, 0.4, 0.8, 0.4)
    return lowpass(left, 1100) * env, lowpass(right, 1100) * env


def bell(freq, seconds):
    n = int(seconds * RATE)
    # Soft two-operator FM: a bell that sits well above the pad.
    t = np.arange(n) / RATE
    index = 1.2 * np.exp(-t / 0.15)
    x = np.sin(2 * np.pi * freq * t + index * np.sin(2 * np.pi * freq * 2 * t))
    x += 0.3 * sine(freq * 2, n) * exp_env(n, 0.08)
    return x * adsr(n, 0.004, 0.15, 0.45, min(0.2, seconds / 2)) * exp_env(n, 0.9, 0.001)


def chord_tones(chord, octave):
    names = CHORDS[chord]
    base = [note(f"{nm}{octave}") for nm in names]
    # Keep the tones rising from the root.
    for i in range(1, len(base)):
        while base[i] < base[i - 1]:
            base[i] *= 2
    return base


def render_music():
    total = BARS * BAR
    tail = 3.0
    n = int((total + tail) * RATE)
    left = np.zeros(n)
    right = np.zeros(n)
    duck = np.ones(n)
    cache = Cache()
    kick = kick_drum()
    snare = snare_drum()
    closed = hat(False)
    opened = hat(True)

    def both(sound, at, gain=1.0, pan=0.0):
        place(left, sound * gain * (1 - max(pan, 0)), at)
        place(right, sound * gain * (1 + min(pan, 0)), at)

    bar_index = 0
    for section, chords in SECTIONS:
        for local, chord in enumerate(chords):
            start = bar_index * BAR
            root = CHORDS[chord][0]
            full = section in ("A", "B", "D")
            # Drums.
            if full or local % 2 == 1:
                for beat in (0, 2):
                    if full or beat == 2:
                        both(kick, start + beat * BEAT, 0.9)
                        place(duck, -0.35 * np.exp(-np.arange(int(0.25 * RATE)) / RATE / 0.09), start + beat * BEAT)
                if local == 7 and section != "C":
                    both(kick, start + 3.5 * BEAT, 0.7)
            if full:
                for beat in (1, 3):
                    both(snare, start + beat * BEAT, 0.55, 0.05)
            for eighth in range(8):
                at = start + eighth * BEAT / 2
                if section == "C" and eighth % 2 == 0:
                    continue
                if section in ("B", "D") and eighth % 2 == 1:
                    both(opened, at, 0.13, -0.3)
                else:
                    both(closed, at, 0.2 if eighth % 2 else 0.12, -0.3)
            # Bass: eighths on the root with an octave lift.
            if section != "C" or local >= 4:
                pattern = [0, 0, 12, 0, 0, 0, 12, 7]
                for i, semis in enumerate(pattern):
                    f = note(f"{root}2") * 2 ** (semis / 12)
                    both(cache.get(("bass", round(f, 2)), lambda f=f: bass_note(f, BEAT / 2 * 0.95)),
                         start + i * BEAT / 2, 0.55)
            # Pad.
            pl, pr = cache.get(("pad", chord), lambda c=chord: pad_chord([f"{nm}4" for nm in CHORDS[c]], BAR + 0.3))
            place(left, pl * 0.11, start)
            place(right, pr * 0.11, start)
            # Arpeggio: sixteenths up and down the chord, panned across.
            if section != "A" or local >= 2:
                tones = chord_tones(chord, 5)
                order = [0, 1, 2, 1, 0, 1, 2, 1] * 2
                for i, k in enumerate(order):
                    f = tones[k] * (2 if i in (6, 14) else 1)
                    pluck = cache.get(("arp", round(f, 2)), lambda f=f: arp_pluck(f, 0.22, 0.5))
                    both(pluck, start + i * BEAT / 4, 0.07 if section != "C" else 0.05, 0.45 if i % 2 else -0.45)
            bar_index += 1

    # Melodies.
    for index, (section, _) in enumerate(SECTIONS):
        base = index * 8 * BAR
        if section in ("B", "D"):
            for beat, name, beats in MELODY:
                f = note(name)
                tone = cache.get(("bell", name, beats), lambda f=f, b=beats: bell(f, b * BEAT + 0.35))
                both(tone, base + beat * BEAT, 0.28, 0.1)
                if section == "D":
                    low = cache.get(("bell", name, beats, "low"), lambda f=f, b=beats: bell(f / 2, b * BEAT + 0.35))
                    both(low, base + beat * BEAT, 0.12, -0.15)
        elif section == "C":
            for beat, name, beats in BREAKDOWN:
                f = note(name)
                tone = cache.get(("mallet", name, beats), lambda f=f, b=beats: mallet(f, b * BEAT + 0.6))
                both(tone, base + beat * BEAT, 0.3, 0.1)

    left *= np.clip(duck, 0.3, 1)
    right *= np.clip(duck, 0.3, 1)
    # A touch of room on the whole mix, then wrap everything that rings past the end onto the start.
    left = reverb(left, 0.12, 1.1, 0.0)
    right = reverb(right, 0.12, 1.13, 0.0)
    loop = int(total * RATE)
    for channel in (left, right):
        channel[: n - loop] += channel[loop:]
    stereo = np.stack([left[:loop], right[:loop]], axis=1)
    stereo -= stereo.mean(axis=0)
    rms_db = 10 * np.log10(np.mean(stereo ** 2))
    stereo *= 10 ** ((MUSIC_DB - rms_db) / 20)
    peak = np.max(np.abs(stereo))
    if peak > 10 ** (PEAK_DB / 20):
        stereo = np.tanh(stereo / 10 ** (PEAK_DB / 20)) * 10 ** (PEAK_DB / 20)
    return stereo


# ---------------------------------------------------------------------------------------------


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "audio"))
    parser.add_argument("--only", nargs="*", help="effects to make (default: all)")
    parser.add_argument("--no-music", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    for seed, (name, make) in enumerate(EFFECTS.items()):
        if args.only and name not in args.only:
            continue
        x = normalise(make(np.random.default_rng(1000 + seed)))
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, x)
        print(f"{name}: {len(x) / RATE:.2f} s, loudest 50 ms {loudness_db(x):.1f} dBFS, "
              f"peak {20 * np.log10(np.max(np.abs(x))):.1f} dBFS")

    if args.no_music or args.only:
        return 0
    oggenc = shutil.which("oggenc")
    if oggenc is None:
        print("oggenc not found (apt-get install vorbis-tools)", file=sys.stderr)
        return 1
    stereo = render_music()
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "music.wav")
        write_wav(wav, stereo.reshape(-1), channels=2)
        ogg = os.path.join(args.out, "music_loop.ogg")
        subprocess.run([oggenc, "-Q", "-q", "3", "-o", ogg, wav], check=True)
    print(f"music_loop: {len(stereo) / RATE:.1f} s, RMS {MUSIC_DB:.0f} dBFS, {os.path.getsize(ogg) // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
