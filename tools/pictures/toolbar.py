"""The six 24 x 24 browser toolbar icons, named by their button keys."""

from kit import svg_doc, render, write_png

S = 24
INK = "#1d2a1d"


def _arrow(direction):
    # Drawn pointing left; mirrored for Forward.
    flip = ' transform="translate(24 0) scale(-1 1)"' if direction == "right" else ""
    return f'''
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="#7fe07a"/><stop offset="1" stop-color="#1f8a2a"/></linearGradient></defs>
<g{flip}>
  <path d="M 2 12 L 11 3 L 11 8 L 21 8 L 21 16 L 11 16 L 11 21 Z" fill="url(#g)" stroke="{INK}" stroke-width="1.3" stroke-linejoin="round"/>
  <path d="M 5 12 L 10 7" stroke="#d8ffd0" stroke-width="1.1" stroke-linecap="round"/>
</g>'''


def _stop():
    return f'''
<defs><radialGradient id="g" cx="0.4" cy="0.35" r="0.7">
  <stop offset="0" stop-color="#ff7a6a"/><stop offset="1" stop-color="#b40c0c"/></radialGradient></defs>
<circle cx="12" cy="12" r="10.3" fill="url(#g)" stroke="#5a0606" stroke-width="1.3"/>
<path d="M 7.5 7.5 L 16.5 16.5 M 16.5 7.5 L 7.5 16.5" stroke="#fff" stroke-width="3" stroke-linecap="round"/>'''


def _refresh():
    return f'''
<path d="M 4 2.5 L 15 2.5 L 19.5 7 L 19.5 21.5 L 4 21.5 Z" fill="#fff" stroke="#4a4a4a" stroke-width="1.1" stroke-linejoin="round"/>
<path d="M 15 2.5 L 15 7 L 19.5 7" fill="#dcdcdc" stroke="#4a4a4a" stroke-width="1"/>
<path d="M 7.3 14 A 5 5 0 0 1 15.6 9.5" fill="none" stroke="#1a7a22" stroke-width="2.2"/>
<path d="M 17.4 7.2 L 17.4 11.8 L 12.8 11.2 Z" fill="#1a7a22"/>
<path d="M 16.7 12.5 A 5 5 0 0 1 8.4 17" fill="none" stroke="#22a02c" stroke-width="2.2"/>
<path d="M 6.6 19.3 L 6.6 14.7 L 11.2 15.3 Z" fill="#22a02c"/>'''


def _home():
    return f'''
<rect x="16" y="3.5" width="2.6" height="5" fill="#7a3a20" stroke="{INK}" stroke-width="0.8"/>
<path d="M 5 11 L 5 21 L 19 21 L 19 11" fill="#f4e2b0" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>
<rect x="10" y="14" width="4.5" height="7" fill="#8a4a1a" stroke="{INK}" stroke-width="0.9"/>
<rect x="15.2" y="12.8" width="2.6" height="2.6" fill="#9fd4ff" stroke="{INK}" stroke-width="0.7"/>
<path d="M 1.8 12.5 L 12 3 L 22.2 12.5" fill="none" stroke="#b02818" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/>'''


def _search():
    return f'''
<defs><radialGradient id="sea" cx="0.35" cy="0.3" r="0.75">
  <stop offset="0" stop-color="#8fd0ff"/><stop offset="1" stop-color="#1d5fb0"/></radialGradient></defs>
<circle cx="10" cy="10" r="8.2" fill="url(#sea)" stroke="#123a6a" stroke-width="1.1"/>
<path d="M 5 6 Q 8 4 10 6 Q 11 9 8 10 Q 6 12 7 14 Q 4 12 4 9 Z M 11 12 Q 14 10 16 12 Q 15 16 12 17 Z" fill="#3fae46"/>
<circle cx="15.5" cy="15.5" r="4.4" fill="#e8f6ff" fill-opacity="0.55" stroke="#222" stroke-width="1.8"/>
<path d="M 18.6 18.6 L 22.3 22.3" stroke="#5a3a1a" stroke-width="3" stroke-linecap="round"/>'''


ICONS = {
    "Back": lambda: _arrow("left"),
    "Forward": lambda: _arrow("right"),
    "Stop": _stop,
    "Refresh": _refresh,
    "Home": _home,
    "Search": _search,
}


def _maker(key):
    def make():
        px = render(svg_doc(S, S, ICONS[key]()), S, S)
        return (f"{key}.png", lambda path: write_png(path, S, S, px))
    make.__name__ = key
    return make


ALL = [_maker(k) for k in ICONS]
