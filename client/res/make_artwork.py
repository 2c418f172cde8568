#!/usr/bin/env python3
"""Draws the client's toolbar strips, logo and icon with ImageMagick's convert.

Run from anywhere; writes the PNG files next to this script:
  toolbar_normal.png, toolbar_hot.png, toolbar_disabled.png (9 images of 55 x 55, side by side),
  logo.png (248 x 63), icon.png (32 x 32).
"""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"
SIZE = 55

# label, base colour, glyph drawing (in a 55 x 55 box; the label takes the bottom 16 rows)
BUTTONS = [
    ("로그인", "#2f7fd0", "fill white stroke none polygon 17,14 31,14 31,9 41,20 31,31 31,26 17,26"),
    ("로그아웃", "#7a5fc0", "fill white stroke none polygon 38,14 24,14 24,9 14,20 24,31 24,26 38,26"),
    ("문자전송", "#1f9c8a", "fill none stroke white stroke-width 2 rectangle 13,10 42,30 "
                        "line 13,10 27.5,22 line 42,10 27.5,22"),
    ("결과조회", "#d0802f", "fill none stroke white stroke-width 3 circle 25,18 25,27 "
                        "line 31,25 39,33"),
    ("예약조회", "#c0508a", "fill none stroke white stroke-width 2 circle 27.5,20 27.5,32 "
                        "line 27.5,20 27.5,12 line 27.5,20 33,23"),
    ("주소록", "#4f9d3a", "fill none stroke white stroke-width 2 roundrectangle 16,8 39,32 3,3 "
                       "line 21,15 34,15 line 21,20 34,20 line 21,25 30,25"),
    ("충전하기", "#c9a21f", "fill none stroke white stroke-width 2 circle 27.5,20 27.5,32 "
                        "stroke-width 1.5 line 21,15 24,26 line 24,26 27.5,17 line 27.5,17 31,26 "
                        "line 31,26 34,15 line 20,20 35,20"),
    ("공지사항", "#d04a3a", "fill white stroke none polygon 15,16 24,16 36,9 36,31 24,24 15,24 "
                        "rectangle 18,24 22,31"),
    ("종료", "#555f6e", "fill none stroke white stroke-width 3 arc 15,8 40,33 -50,230 "
                     "line 27.5,6 27.5,20"),
]


def convert(*args):
    subprocess.run(["convert", *args], check=True)


def mix(colour, towards, amount):
    c = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    t = [int(towards[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(a + (b - a) * amount) for a, b in zip(c, t))


def button(path, label, fill, glyph, border):
    convert("-size", f"{SIZE}x{SIZE}", "xc:none",
            "-fill", fill, "-stroke", border, "-strokewidth", "2",
            "-draw", f"roundrectangle 1,1 {SIZE - 2},{SIZE - 2} 8,8",
            "-draw", glyph,
            "-font", FONT, "-pointsize", "11" if len(label) < 4 else "10",
            "-fill", "white", "-stroke", "none", "-gravity", "south",
            "-annotate", "+0+4", label, path)


def main():
    with tempfile.TemporaryDirectory() as tmp:
        strips = {"normal": [], "hot": [], "disabled": []}
        for i, (label, colour, glyph) in enumerate(BUTTONS):
            looks = {
                "normal": (colour, mix(colour, "#000000", 0.25)),
                "hot": (mix(colour, "#ffffff", 0.25), "#ffd84a"),
                "disabled": ("#b8bcc2", "#a0a4aa"),
            }
            for look, (fill, border) in looks.items():
                path = os.path.join(tmp, f"{look}_{i}.png")
                button(path, label, fill, glyph, border)
                strips[look].append(path)
        for look, files in strips.items():
            convert(*files, "+append", "+repage", "-depth", "8", os.path.join(HERE, f"toolbar_{look}.png"))

    convert("-size", "248x63", "xc:none",
            "-fill", "#1f5fa8", "-stroke", "none", "-draw", "roundrectangle 0,4 247,58 12,12",
            "-fill", "#ffd84a", "-draw", "circle 30,31 30,13",
            "-fill", "#1f5fa8", "-font", FONT, "-pointsize", "20",
            "-gravity", "northwest", "-annotate", "+20+19", "P",
            "-fill", "white", "-pointsize", "24", "-annotate", "+60+8", "퀼렛",
            "-pointsize", "13", "-fill", "#d8e6f6", "-annotate", "+62+38", "Pellora 문자 발송",
            "-depth", "8", os.path.join(HERE, "logo.png"))

    convert("-size", "32x32", "xc:none",
            "-fill", "#1f5fa8", "-draw", "roundrectangle 0,0 31,31 6,6",
            "-fill", "#ffd84a", "-draw", "circle 16,16 16,4",
            "-fill", "#1f5fa8", "-font", FONT, "-pointsize", "16",
            "-gravity", "center", "-annotate", "+0+0", "P",
            "-depth", "8", os.path.join(HERE, "icon.png"))


if __name__ == "__main__":
    main()
