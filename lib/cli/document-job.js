'use strict';

// The trace command on a PDF: one figure (--page, --figure) or every figure of the
// document, each read from its drawing where it is vector and through the image
// pipeline where it is an embedded image, printed with its page and figure.
const { checkSource } = require('../decode/image');
const { digitize, digitizeImage, checkDigitizeOptions } = require('../digitize');
const { documentFormat, digitizeAllFigures, figureOptions } = require('../document');
const { formatFigures, calibrationLines } = require('../document/format');
const { UsageError, codes } = require('../errors');
const { DocumentError } = require('../document/errors');
const { failureText } = require('./text');
const { sourceOf } = require('./image-path');
const { inChosenOrder } = require('../output/order');

async function figuresOf(name, options) {
  const source = sourceOf(name);
  if (options.page !== undefined) {
    const result = await digitize(source, options);
    return [{ page: result.document.page, figure: result.document.figure, result }];
  }
  const checked = checkDigitizeOptions(options);
  const fromImage = async (image) => inChosenOrder(await digitizeImage(image, checked));
  return digitizeAllFigures(
    checkSource(source),
    checked.document,
    figureOptions(checked),
    fromImage,
  );
}

// null when the file is not a PDF: the image path reads it.
async function traceDocument({ image, options, format, withOverlay }) {
  if ((await documentFormat(checkSource(sourceOf(image)))) !== 'pdf') return null;
  if (withOverlay) {
    throw new UsageError(
      '--overlay draws over an image; a PDF figure is traced without it',
      'trace',
    );
  }
  const figures = await figuresOf(image, options);
  if (figures.length === 0) {
    throw new DocumentError(
      codes.DOCUMENT_FIGURE,
      'no figure with axes read from its text, nor an embedded image, was found in the document',
    );
  }
  const failed = figures.filter((f) => f.error);
  if (failed.length === figures.length && failed.length > 0) throw failed[0].error;
  const warnings = figures.flatMap((f) =>
    f.error
      ? [
          `page ${f.page}, figure ${f.figure}: ${f.error.code === codes.DOCUMENT_FIGURE ? (f.error.reason ?? failureText(f.error)) : failureText(f.error)}`,
        ]
      : (f.result.warnings ?? []).map((w) => `page ${f.page}, figure ${f.figure}: ${w}`),
  );
  return {
    text: formatFigures(figures, format),
    svg: null,
    warnings,
    calibration: calibrationLines(figures),
  };
}

module.exports = { traceDocument };
