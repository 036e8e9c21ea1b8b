#include "export/picturefile.h"

#include "export/chartpicture.h"
#include "export/pngfile.h"
#include "platform/errors.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>

#if LUMARO_HAVE_SVG
#include <QSvgGenerator>
#endif

namespace {

QByteArray imageFile(const ChartPicture& picture, QImage image, const char* format)
{
    renderChartPicture(image, picture);
    QByteArray bytes;
    if (qstrcmp(format, "PNG") == 0) {
        bytes = chartPngFile(image);
    } else {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
            bytes.clear();
    }
    if (bytes.isEmpty())
        throw FileError(QStringLiteral("无法生成 %1 图片").arg(QLatin1String(format)));
    return bytes;
}

QByteArray pdfFile(const ChartPicture& picture, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Lumaro"));
        writer.setTitle(picture.title);
        // One page as large as the picture at 96 DPI; drawn at the writer's own resolution.
        writer.setPageSize(QPageSize(QSizeF(size) * 25.4 / 96.0, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        renderChartPicture(writer, picture);
    }
    if (bytes.isEmpty())
        throw FileError(QStringLiteral("无法生成 PDF 文件"));
    return bytes;
}

#if LUMARO_HAVE_SVG
// The faces as a CSS font-family list in an XML attribute: each name quoted, the generic
// family last and bare.
QString svgFontFamilies()
{
    QStringList names;
    const QStringList families = pictureFontFamilies();
    for (qsizetype k = 0; k < families.size(); ++k) {
        QString name = families[k];
        if (k + 1 < families.size())
            name = QStringLiteral("'%1'").arg(name.replace(QLatin1Char('\''), QLatin1String("\\'")));
        names << name.toHtmlEscaped();
    }
    return names.join(QLatin1String(", "));
}

QByteArray svgFile(const ChartPicture& picture, QSize size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(), size));
        generator.setResolution(96);
        generator.setTitle(picture.title);
        renderChartPicture(generator, picture);
    }
    // The generator names only the font's first family, which a viewer may lack ("宋体"
    // here), and then sets the labels in a wider face of its own: "200" runs into "℃".
    // Every text of the picture is set in the layout's faces, so every font-family names
    // the face really used, with the others after it.
    static const QRegularExpression family(QStringLiteral("font-family=\"[^\"]*\""));
    const QString named = QStringLiteral("font-family=\"%1\"").arg(svgFontFamilies());
    return QString::fromUtf8(bytes).replace(family, named).toUtf8();
}
#endif

} // namespace

bool pictureFormatAvailable(PictureFormat format)
{
    return format != PictureFormat::Svg || LUMARO_HAVE_SVG;
}

bool isRasterFormat(PictureFormat format)
{
    return format == PictureFormat::Png || format == PictureFormat::Bmp || format == PictureFormat::Jpeg;
}

QByteArray chartPictureFile(const ChartPicture& picture, PictureFormat format, QSize size, QImage canvas)
{
    if (isRasterFormat(format) && (canvas.isNull() || canvas.size() != size))
        canvas = QImage(size, QImage::Format_RGB32);
    switch (format) {
    case PictureFormat::Png: return imageFile(picture, std::move(canvas), "PNG");
    case PictureFormat::Bmp: return imageFile(picture, std::move(canvas), "BMP");
    case PictureFormat::Jpeg: return imageFile(picture, std::move(canvas), "JPG");
    case PictureFormat::Pdf: return pdfFile(picture, size);
    case PictureFormat::Svg:
#if LUMARO_HAVE_SVG
        return svgFile(picture, size);
#else
        break;
#endif
    }
    throw FileError(QStringLiteral("此版本不能写 SVG 图片"));
}
