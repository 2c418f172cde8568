#!/usr/bin/env python3
"""Draws the MMS picture-slot placeholder with ImageMagick's convert.

Run from anywhere; writes mms_placeholder.gif (one frame, 173 x 148) next to this script: a camera
symbol above the words "MMS 이미지".
"""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"


def main():
    out = os.path.join(HERE, "mms_placeholder.gif")
    subprocess.run([
        "convert", "-size", "173x148", "xc:#f4f4f4",
        "-fill", "#9aa6b8", "-stroke", "none",
        "-draw", "roundrectangle 56,30 117,78 6,6",
        "-draw", "rectangle 72,24 96,32",
        "-fill", "#f4f4f4", "-draw", "circle 86.5,54 86.5,68",
        "-fill", "#9aa6b8", "-draw", "circle 86.5,54 86.5,62",
        "-font", FONT, "-pointsize", "16", "-fill", "#6a7688",
        "-gravity", "north", "-annotate", "+0+96", "MMS 이미지",
        "+dither", "-colors", "32", "-layers", "flatten", out,
    ], check=True)


if __name__ == "__main__":
    main()
