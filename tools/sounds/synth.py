#!/usr/bin/env python3
"""Raw signal generators for the cue sounds that no voice can say.

Usage: synth.py KIND OUT.wav

Each kind writes a dry mono 22050 Hz 16-bit file; make.sh adds the room,
filters and loudness with sox.  Only the standard library is used, and every
random choice comes from a seeded generator so the files are reproducible.
"""

import math
import random
import struct
import sys
import wave

SR = 22050
TAU = 2.0 * math.pi


def ns(seconds):
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * ns(seconds)


def curve(points, n):
    """Piecewise-linear curve through (seconds, value) points, n samples long."""
    out = [0.0] * n
    pts = sorted(points)
    j = 0
    for i in range(n):
        t = i / SR
        while j + 1 < len(pts) - 1 and t > pts[j + 1][0]:
            j += 1
        t0, v0 = pts[j]
        t1, v1 = pts[min(j + 1, len(pts) - 1)]
        if t <= t0 or t1 == t0:
            out[i] = v0 if t <= t0 else v1
        elif t >= t1:
            out[i] = v1
        else:
            out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return out


def decay(n, tau, attack=0.002):
    """Exponential decay with a soft start, tapered to zero over the last
    20 ms so a buffer that ends before the ring dies doesn't click."""
    a = ns(attack) or 1
    tail = min(ns(0.02), n // 2) or 1
    return [min(1.0, i / a, (n - i) / tail) * math.exp(-i / (tau * SR)) for i in range(n)]


def osc(freqs, shape="sine", width=0.5, phase=0.0):
    """Oscillator following a per-sample frequency list."""
    out = [0.0] * len(freqs)
    p = phase
    for i, f in enumerate(freqs):
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "saw":
            v = 2.0 * p - 1.0
        elif shape == "square":
            v = 1.0 if p < width else -1.0
        elif shape == "tri":
            v = 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
        elif shape == "pulse":
            # narrow glottal-like puff: a raised cosine lasting `width` of the cycle
            v = 0.5 - 0.5 * math.cos(TAU * p / width) if p < width else 0.0
        else:
            raise ValueError(shape)
        out[i] = v
        p += f / SR
        p -= math.floor(p)
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def brown(n, rng, leak=0.995):
    out, y = [0.0] * n, 0.0
    for i in range(n):
        y = leak * y + rng.uniform(-1.0, 1.0) * 0.1
        out[i] = y
    return out


def svf(x, fc, q=0.7, mode="bp"):
    """Trapezoidal state-variable filter (stable at any setting);
    fc may be a number or a per-sample list."""
    out = [0.0] * len(x)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    const = not isinstance(fc, list)

    def coeffs(f):
        g = math.tan(math.pi * min(f, SR * 0.45) / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
        return a1, g * a1, g * g * a1

    if const:
        a1, a2, a3 = coeffs(fc)
    for i, v0 in enumerate(x):
        if not const:
            a1, a2, a3 = coeffs(fc[i])
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        out[i] = v1 if mode == "bp" else v2 if mode == "lp" else v0 - k * v1 - v2
    return out


def formants(x, table):
    """Sum of band-passes: table of (centre Hz, q, gain)."""
    out = [0.0] * len(x)
    for fc, q, g in table:
        y = svf(x, fc, q, "bp")
        for i in range(len(x)):
            out[i] += g * y[i]
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(a, g):
    return [x * g for x in a]


def mix_into(dst, src, at=0.0, gain=1.0):
    o = ns(at)
    if o + len(src) > len(dst):
        dst.extend([0.0] * (o + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[o + i] += gain * v
    return dst


def jitter(n, rng, rate, depth):
    """Smooth random wobble around 1.0: new target `rate` times a second."""
    out, cur, tgt = [0.0] * n, 0.0, 0.0
    step = max(1, int(SR / rate))
    for i in range(n):
        if i % step == 0:
            tgt = rng.uniform(-depth, depth)
        cur += (tgt - cur) * 0.004
        out[i] = 1.0 + cur
    return out


def midi(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def write(path, x):
    peak = max(1e-9, max(abs(v) for v in x))
    g = 0.9 / peak
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(b"".join(struct.pack("<h", int(v * g * 32767)) for v in x))


# ---------------------------------------------------------------- instruments

def brass(notes, bright=3500.0, vib=5.5, seed=1):
    """Valve-less horn: sawtooth with a scooped attack, late vibrato and a
    filter that opens with loudness, which is most of what makes brass brass."""
    rng = random.Random(seed)
    end = max(s + d for _, s, d in notes) + 0.15
    out = [0.0] * ns(end)
    for m, start, dur in notes:
        n = ns(dur + 0.08)
        base = midi(m) if m < 200 else m
        fr, env, cut = [], [], []
        for i in range(n):
            t = i / SR
            scoop = 2.0 ** (-0.6 * math.exp(-t / 0.025) / 12.0)
            v = 1.0 + (0.006 * math.sin(TAU * vib * t) if t > 0.15 else 0.0)
            fr.append(base * scoop * v * (1.0 + rng.uniform(-0.001, 0.001)))
            a = min(1.0, t / 0.03)
            if t > dur:
                a *= max(0.0, 1.0 - (t - dur) / 0.08)
            a *= 1.0 + 0.25 * math.exp(-t / 0.06)
            env.append(a)
            cut.append(300.0 + bright * a)
        tone = mul(osc(fr, "saw"), env)
        tone = svf(svf(tone, cut, 0.9, "lp"), cut, 0.9, "lp")
        mix_into(out, tone, start)
    return out


def fart(dur, f0, f1, seed, sputter=0.0):
    """Cartoon raspberry: narrow puffs at a low, wandering pitch with a
    fluttering amplitude; `sputter` chops the tail into bursts."""
    rng = random.Random(seed)
    n = ns(dur)
    wob = jitter(n, rng, 30, 0.18)
    fr = [(f0 + (f1 - f0) * i / n) * wob[i] for i in range(n)]
    x = osc(fr, "pulse", width=0.22)
    x = [v - 0.22 for v in x]
    flutter = jitter(n, rng, 45, 0.6)
    env = curve([(0, 0.0), (0.015, 1.0), (dur * 0.6, 0.9), (dur, 0.0)], n)
    y = []
    for i in range(n):
        a = env[i] * max(0.0, flutter[i])
        t = i / SR
        if sputter and t > dur * (1 - sputter):
            a *= 1.0 if math.sin(TAU * 14 * t) > -0.1 else 0.1
        y.append(x[i] * a)
    y = svf(y, 900.0, 0.8, "lp")
    air = svf(noise(n, rng), 1800.0, 1.5, "bp")
    return [a + 0.12 * b * e for a, b, e in zip(y, air, env)]


def belch(dur, f0, seed, vowel=((520, 5, 1.0), (900, 6, 0.6), (2400, 8, 0.2))):
    """Burp: a very low, rough voice (vocal fry) that opens from 'oo' to an
    open 'aw' vowel and swells, so it reads as 'bwoaarp'."""
    rng = random.Random(seed)
    n = ns(dur)
    wob = jitter(n, rng, 25, 0.25)
    contour = curve([(0, f0 * 1.3), (0.08, f0), (dur * 0.7, f0 * 0.9), (dur, f0 * 0.7)], n)
    fr = [c * w for c, w in zip(contour, wob)]
    src = osc(fr, "pulse", width=0.3)
    rough = jitter(n, rng, 60, 0.5)
    env = curve([(0, 0), (0.03, 1.0), (dur * 0.35, 0.8), (dur * 0.8, 0.9), (dur, 0)], n)
    src = [s * e * max(0.1, r) for s, e, r in zip(src, env, rough)]
    opening = curve([(0, 0.6), (dur * 0.3, 1.0), (dur, 0.95)], n)
    table = [([fc * o for o in opening], q, g) for fc, q, g in vowel]
    voiced = formants(src, table)
    return mix_into(voiced, svf(noise(n, rng), 700.0, 2, "bp"), 0, 0.05)


def thump(freq0, freq1, dur, tau):
    n = ns(dur)
    fr = [freq1 + (freq0 - freq1) * math.exp(-i / (0.03 * SR)) for i in range(n)]
    return mul(osc(fr), decay(n, tau, 0.001))


# ---------------------------------------------------------------- cues

def k_boing():
    n = ns(1.0)
    fr, env = [], []
    for i in range(n):
        t = i / SR
        base = 150.0 + 140.0 * (1.0 - math.exp(-t / 0.05))
        wob = 1.0 + 0.35 * math.sin(TAU * 13.0 * t) * math.exp(-t / 0.45)
        fr.append(base * wob)
        env.append(min(1.0, t / 0.004) * math.exp(-t / 0.35))
    twang = osc(fr, "tri")
    body = osc(fr, "sine")
    x = [(0.5 * a + 0.8 * b) * e for a, b, e in zip(twang, body, env)]
    return x


def k_stamp():
    rng = random.Random(4)
    x = silence(0.45)
    clack = mul(svf(noise(ns(0.03), rng), 2500.0, 3), decay(ns(0.03), 0.006))
    mix_into(x, clack, 0.0, 0.35)
    mix_into(x, thump(160.0, 55.0, 0.4, 0.09), 0.045, 1.0)
    slap = mul(svf(noise(ns(0.08), rng), 500.0, 1.2, "lp"), decay(ns(0.08), 0.02))
    mix_into(x, slap, 0.045, 0.9)
    return x


def k_pop():
    rng = random.Random(6)
    n = ns(0.16)
    fr = [250.0 + 1100.0 * math.exp(-i / (0.012 * SR)) for i in range(n)]
    x = mul(osc(fr), decay(n, 0.025, 0.0005))
    click = mul(svf(noise(ns(0.01), rng), 3000.0, 1.0, "hp"), decay(ns(0.01), 0.002, 0.0002))
    return mix_into(x, click, 0, 0.6)


def k_anvil():
    rng = random.Random(7)
    n = ns(1.4)
    base = 440.0
    x = [0.0] * n
    # inharmonic plate partials, each with its own ring time; the detuned
    # pairs beat against each other for the shimmer of struck steel
    for ratio, amp, tau in [(1.0, 1.0, 0.6), (1.004, 0.5, 0.55), (2.76, 0.7, 0.4),
                            (2.772, 0.35, 0.4), (5.40, 0.5, 0.22), (8.93, 0.35, 0.12),
                            (13.3, 0.2, 0.07), (3.9, 0.3, 0.3)]:
        tone = mul(osc([base * ratio] * n, phase=rng.random()), decay(n, tau, 0.0005))
        mix_into(x, tone, 0, amp)
    hit = mul(svf(noise(ns(0.02), rng), 4000.0, 0.7, "hp"), decay(ns(0.02), 0.004, 0.0002))
    return mix_into(x, hit, 0, 1.5)


def k_whistle():
    rng = random.Random(9)
    x = []
    for glide, dur, gap in [([(0, 900), (0.22, 2500), (0.26, 2550)], 0.27, 0.09),
                            ([(0, 1000), (0.2, 2700), (0.3, 2500), (0.62, 900)], 0.64, 0.0)]:
        n = ns(dur)
        fr = curve(glide, n)
        env = curve([(0, 0), (0.03, 1), (dur - 0.06, 0.9), (dur, 0)], n)
        tone = mul(osc(fr), env)
        breath = mul(svf(noise(n, rng), fr, 6.0, "bp"), env)
        x += [a + 0.25 * b for a, b in zip(tone, breath)] + silence(gap)
    return x


def k_whoosh():
    rng = random.Random(10)
    x = silence(0.38)
    click = mul(osc([2200.0] * ns(0.015)), decay(ns(0.015), 0.003, 0.0002))
    mix_into(x, click, 0, 0.7)
    n = ns(0.33)
    sweep = curve([(0, 400), (0.2, 3200), (0.33, 4500)], n)
    env = curve([(0, 0.15), (0.16, 1.0), (0.33, 0)], n)
    w = mul(svf(noise(n, rng), sweep, 2.5, "bp"), env)
    return mix_into(x, w, 0.01, 1.0)


def k_gasp():
    rng = random.Random(11)
    n = ns(0.62)
    env = curve([(0, 0.25), (0.05, 0.6), (0.48, 1.0), (0.55, 0.3), (0.62, 0)], n)
    f1 = curve([(0, 700), (0.6, 850)], n)
    f2 = curve([(0, 1150), (0.6, 1500)], n)
    src = noise(n, rng)
    a = svf(src, f1, 5, "bp")
    b = svf(src, f2, 6, "bp")
    c = svf(src, 2700.0, 4, "bp")
    hiss = svf(src, 5000.0, 1, "hp")
    return [e * (p + 0.7 * q + 0.4 * r + 0.15 * h) for e, p, q, r, h in zip(env, a, b, c, hiss)]


def k_hum():
    rng = random.Random(12)
    n = ns(1.1)
    fr = curve([(0, 115), (0.35, 150), (0.7, 140), (1.1, 105)], n)
    wob = jitter(n, rng, 8, 0.01)
    fr = [f * w * (1 + 0.012 * math.sin(TAU * 5.0 * i / SR)) for i, (f, w) in enumerate(zip(fr, wob))]
    src = osc(fr, "pulse", width=0.45)
    env = curve([(0, 0), (0.05, 0.7), (0.4, 1.0), (0.9, 0.8), (1.1, 0)], n)
    src = mul(src, env)
    # closed lips: strong nasal murmur at 250 Hz, little above it
    return formants(src, [(250, 3, 1.0), (1000, 6, 0.12), (2200, 8, 0.06)])


def k_fart_short():
    return fart(0.75, 95.0, 70.0, seed=21, sputter=0.3)


def k_farts4():
    x = []
    for dur, f0, f1, seed, sp, gap in [(0.32, 120, 105, 31, 0.0, 0.12),
                                       (0.26, 85, 95, 32, 0.0, 0.14),
                                       (0.22, 150, 170, 33, 0.0, 0.12),
                                       (0.75, 100, 60, 34, 0.35, 0.0)]:
        x += fart(dur, f0, f1, seed, sp) + silence(gap)
    return x


def k_belch():
    return belch(0.75, 78.0, seed=41)


def k_ultbelch():
    return belch(1.9, 66.0, seed=42, vowel=((480, 4, 1.0), (800, 5, 0.7), (2300, 7, 0.2)))


def k_bugle():
    # a made-up call on the horn's natural notes, C4 G4 C5 E5 G5
    g, c, e, G = 67, 72, 76, 79
    seq = [(g, 0.12), (c, 0.12), (e, 0.12), (G, 0.28), (e, 0.12), (G, 0.55)]
    notes, t = [], 0.0
    for m, d in seq:
        notes.append((m, t, d * 0.9))
        t += d
    return brass(notes, bright=2500.0, seed=2)


def k_fanfare():
    # ta-ta-ta TAAA, ta-ta TAAAAA in two parts
    top = [(72, 0.11), (72, 0.11), (72, 0.11), (79, 0.45), (76, 0.15), (79, 0.15), (84, 1.2)]
    low = [(64, 0.11), (64, 0.11), (64, 0.11), (72, 0.45), (72, 0.15), (76, 0.15), (76, 1.2)]
    out = []
    for line, gain, seed in [(top, 1.0, 3), (low, 0.7, 4)]:
        notes, t = [], 0.0
        for m, d in line:
            notes.append((m, t, d * 0.88))
            t += d
        mix_into(out, brass(notes, bright=4000.0, seed=seed), 0, gain)
    # a timpani stroke under the last note
    mix_into(out, thump(110.0, 82.0, 1.0, 0.35), 1.08, 0.8)
    return out


def k_thunder():
    rng = random.Random(51)
    n = ns(2.9)
    crack = mul(svf(noise(ns(0.35), rng), 2500.0, 0.7, "hp"), decay(ns(0.35), 0.06, 0.001))
    rum = brown(n, rng, 0.99)
    rum = svf(svf(rum, 350.0, 0.7, "lp"), 350.0, 0.7, "lp")
    env = curve([(0, 0.3), (0.08, 1.0), (0.5, 0.55), (0.9, 0.95), (1.4, 0.5),
                 (1.9, 0.7), (2.9, 0.0)], n)
    grumble = jitter(n, rng, 12, 0.5)
    rum = [r * e * max(0.0, g) for r, e, g in zip(rum, env, grumble)]
    rum = scale(rum, 1.0 / max(abs(v) for v in rum))
    # the roll is made of many distant little cracks, thinning out
    crackle = svf(noise(n, rng), 700.0, 0.8, "bp")
    spit = jitter(n, rng, 40, 1.6)
    thin = curve([(0, 1.0), (0.6, 0.7), (1.5, 0.35), (2.9, 0.0)], n)
    mix_into(rum, [c * max(0.0, j - 0.6) * t for c, j, t in zip(crackle, spit, thin)], 0, 0.9)
    mix_into(rum, crack, 0.0, 0.9)
    mix_into(rum, crack, 0.07, 0.5)
    return rum


def snare(rng, gain):
    n = ns(0.09)
    body = mul(osc([190.0] * n), decay(n, 0.02, 0.0005))
    rattle = mul(svf(noise(n, rng), 3500.0, 0.8, "bp"), decay(n, 0.03, 0.0005))
    return [gain * (0.5 * a + b) for a, b in zip(body, rattle)]


def k_drum():
    rng = random.Random(61)
    x = silence(2.9)
    t, roll_end = 0.0, 1.7
    i = 0
    while t < roll_end:
        g = 0.3 + 0.6 * (t / roll_end) ** 1.5
        g *= 1.0 if i % 2 == 0 else 0.85
        mix_into(x, snare(rng, g * rng.uniform(0.9, 1.1)), t)
        t += 1.0 / 26 + rng.uniform(-0.002, 0.002)
        i += 1
    hit = roll_end + 0.06
    mix_into(x, thump(140.0, 55.0, 0.9, 0.25), hit, 1.6)
    mix_into(x, snare(rng, 1.3), hit)
    n = ns(1.1)
    crash = mul(svf(noise(n, rng), 6000.0, 0.6, "hp"), decay(n, 0.35, 0.002))
    return mix_into(x, crash, hit, 0.7)


def k_flush():
    rng = random.Random(71)
    x = silence(2.4)
    lever = mul(svf(noise(ns(0.04), rng), 1800.0, 4), decay(ns(0.04), 0.008))
    mix_into(x, lever, 0, 0.6)
    mix_into(x, lever, 0.09, 0.4)
    n = ns(2.2)
    rush = svf(noise(n, rng), curve([(0, 900), (1.2, 1300), (2.2, 500)], n), 1.2, "bp")
    swirl = [1.0 + 0.35 * math.sin(TAU * 3.2 * i / SR) for i in range(n)]
    env = curve([(0, 0), (0.25, 1.0), (1.3, 0.9), (1.9, 0.35), (2.2, 0)], n)
    mix_into(x, mul(mul(rush, swirl), env), 0.12, 0.8)
    # gurgles: little rising bubbles, thickest as the bowl drains
    for _ in range(55):
        t = rng.uniform(0.3, 2.1)
        d = rng.uniform(0.03, 0.07)
        f0 = rng.uniform(250, 600)
        bn = ns(d)
        fr = [f0 * (1 + 1.5 * i / bn) for i in range(bn)]
        mix_into(x, mul(osc(fr), decay(bn, d / 2.5, 0.002)), 0.12 + t, rng.uniform(0.1, 0.3))
    return x


def k_bowling():
    rng = random.Random(81)
    x = silence(2.5)
    n = ns(1.6)
    roll = svf(svf(brown(n, rng, 0.997), 220.0, 0.8, "lp"), 220.0, 0.8, "lp")
    rumble = [1.0 + 0.3 * math.sin(TAU * 9.0 * i / SR) for i in range(n)]
    env = curve([(0, 0.35), (1.5, 1.0), (1.6, 0.8)], n)
    roll = scale(roll, 1.0 / max(abs(v) for v in roll))
    roar = svf(noise(n, rng), curve([(0, 350), (1.6, 600)], n), 1.5, "bp")
    roar = scale(roar, 1.0 / max(abs(v) for v in roar))
    roll = mul(mul([a + 0.5 * b for a, b in zip(roll, roar)], rumble), env)
    roll = scale(roll, 0.8 / max(abs(v) for v in roll))
    mix_into(x, roll, 0)
    # ten pins: hollow wooden knocks scattered over a third of a second
    for k in range(14):
        t = 1.58 + (0 if k == 0 else rng.uniform(0.0, 0.45) ** 1.3)
        bn = ns(0.25)
        f = rng.uniform(650, 1100)
        knock = mul(osc([f] * bn), decay(bn, 0.035, 0.0005))
        knock2 = mul(osc([f * 2.3] * bn), decay(bn, 0.02, 0.0005))
        clack = mul(svf(noise(bn, rng), 2500.0, 1.5), decay(bn, 0.01, 0.0005))
        g = 1.0 if k == 0 else rng.uniform(0.3, 0.8)
        mix_into(x, [a + 0.5 * b + 0.6 * c for a, b, c in zip(knock, knock2, clack)], t, g)
    return x


def hoof(rng):
    n = ns(0.12)
    body = thump(rng.uniform(90, 130), rng.uniform(45, 60), 0.12, 0.03)
    dirt = mul(svf(noise(n, rng), 800.0, 0.8, "lp"), decay(n, 0.015, 0.0005))
    return [a + 0.6 * b for a, b in zip(body, dirt)]


def k_stampede():
    rng = random.Random(91)
    dur = 2.4
    x = silence(dur)
    for beast in range(14):
        t = rng.uniform(0.0, 0.3)
        stride = rng.uniform(0.30, 0.38)
        g = rng.uniform(0.3, 1.0)
        while t < dur - 0.15:
            for off in (0.0, 0.06, 0.13):  # three-beat gallop
                loud = g * (0.4 + 0.6 * min(1.0, t / 0.8)) * rng.uniform(0.7, 1.0)
                mix_into(x, hoof(rng), t + off + rng.uniform(-0.01, 0.01), loud)
            t += stride
    n = len(x)
    dust = svf(brown(n, rng), 300.0, 0.7, "lp")
    dust = scale(dust, 1.0 / max(abs(v) for v in dust))
    env = curve([(0, 0.1), (0.8, 1.0), (dur - 0.4, 1.0), (dur, 0)], n)
    mix_into(x, mul(dust, env), 0, 1.5)
    return [v * e for v, e in zip(x, curve([(0, 0.6), (0.6, 1.0), (dur - 0.35, 1.0), (dur, 0)], n))]


def k_crowd():
    rng = random.Random(101)
    dur = 2.8
    n = ns(dur)
    env = curve([(0, 0.4), (0.25, 1.0), (2.0, 0.9), (dur, 0)], n)
    vowels = [[(700, 5, 1.0), (1200, 6, 0.6), (2600, 8, 0.25)],   # "ah"
              [(350, 5, 1.0), (800, 6, 0.5), (2300, 8, 0.2)],     # "oo"
              [(500, 5, 1.0), (1800, 6, 0.5), (2500, 8, 0.25)]]   # "ay"
    out = [0.0] * n
    for table in vowels:
        src = [0.0] * n
        for _ in range(9):
            start = rng.uniform(0.0, 1.2)
            d = rng.uniform(0.9, dur - start)
            vn = ns(d)
            f0 = rng.uniform(180, 420)
            fr = curve([(0, f0), (0.15, f0 * 1.35), (d * 0.6, f0 * 1.25), (d, f0 * 0.9)], vn)
            fr = [f * (1 + 0.03 * math.sin(TAU * rng.uniform(5, 7) * i / SR)) for i, f in enumerate(fr)]
            ve = curve([(0, 0), (0.06, 1), (d - 0.2, 0.8), (d, 0)], vn)
            mix_into(src, mul(osc(fr, "pulse", width=0.4), ve), start, rng.uniform(0.4, 1.0))
        mix_into(out, formants(src[:n], table), 0, 1.0)
    babble = svf(noise(n, rng), 1200.0, 0.9, "bp")
    babble = mul(babble, jitter(n, rng, 20, 0.5))
    mix_into(out, babble, 0, 1.0)
    for _ in range(220):  # applause
        t = rng.uniform(0.0, dur - 0.1)
        cn = ns(0.03)
        clap = mul(svf(noise(cn, rng), rng.uniform(1200, 2500), 1.5), decay(cn, 0.006, 0.0005))
        mix_into(out, clap, t, rng.uniform(0.6, 1.6))
    return mul(out[:n], env)


KINDS = {name[2:]: fn for name, fn in globals().items() if name.startswith("k_")}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in KINDS:
        sys.exit("usage: synth.py {%s} OUT.wav" % ",".join(sorted(KINDS)))
    write(sys.argv[2], KINDS[sys.argv[1]]())


if __name__ == "__main__":
    main()
